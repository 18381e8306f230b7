#pragma once
// A check of the Ogg container run before any decoder sees the bytes. Every sound the
// game ships is one plain stream, so anything else is refused whole rather than left
// to a decoder that would have to cope with it page by page.

#include <cstddef>
#include <cstdint>

// True when data[0..size) is exactly one well-formed logical Ogg stream: it starts
// with a page that opens the stream, every page is whole and its checksum right, all
// pages carry the same serial number with sequence numbers counting up by one, each
// page continues a packet exactly when the previous one left a packet open, granule
// positions never fall, and the last page closes the stream with its last packet
// complete and nothing after it.
bool OggPagesArePlain(const uint8_t* data, size_t size);

// The Ogg page checksum (CRC-32, polynomial 0x04C11DB7, no reflection, starting at 0)
// of bytes[0..size); a page's checksum is taken with its own checksum field zeroed.
uint32_t OggPageChecksum(const uint8_t* bytes, size_t size);
