#pragma once
// The rules every pool of the battle follows: a fixed array of records whose first
// field is `active`; a new object takes the free record with the lowest index, and
// nothing happens when the pool is full.

// Index of the lowest free record, or -1 when every record is active.
template <typename Record, int N>
int FreeRecordIndex(const Record (&pool)[N]) {
    for (int i = 0; i < N; ++i) {
        if (!pool[i].active)
            return i;
    }
    return -1;
}

// Takes the free record with the lowest index and marks it active; nullptr when the
// pool is full, in which case nothing changes and the caller silently carries on.
template <typename Record, int N>
Record* TakeFreeRecord(Record (&pool)[N]) {
    const int i = FreeRecordIndex(pool);
    if (i < 0)
        return nullptr;
    pool[i].active = true;
    return &pool[i];
}

// Marks every record of a pool free.
template <typename Record, int N>
void ClearPool(Record (&pool)[N]) {
    for (int i = 0; i < N; ++i)
        pool[i].active = false;
}

// Number of active records of a pool.
template <typename Record, int N>
int CountActive(const Record (&pool)[N]) {
    int n = 0;
    for (int i = 0; i < N; ++i)
        n += pool[i].active ? 1 : 0;
    return n;
}
