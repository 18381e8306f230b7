// Export and import of the player's save: Save.dat and Settings.ini in one small zip file.
'use strict';

// The archive's files are stored as they are (no compression), so Save.dat keeps its
// 158 bytes; an import takes such an archive (also one another program compressed),
// or the files themselves, and checks them before anything is replaced.
const QrndSaveFile = (() => {
  const SAVE = 'Save.dat';
  const SETTINGS = 'Settings.ini';
  const SAVE_BYTES = 158;
  const SETTINGS_LIMIT = 1 << 20;       // larger is no settings file of this game
  const CHOSEN_LIMIT = 16 << 20;        // larger is no save archive
  const ARCHIVE = 'qrnd-vellmoreth-save.zip';

  const CRC_TABLE = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k)
        c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; ++i)
      c = CRC_TABLE[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  // A zip archive of [name, bytes] pairs, stored without compression.
  function zip(entries, when) {
    const time = (when.getHours() << 11) | (when.getMinutes() << 5) | (when.getSeconds() >> 1);
    const date = ((when.getFullYear() - 1980) << 9) | ((when.getMonth() + 1) << 5) |
                 when.getDate();
    const encoder = new TextEncoder();
    const parts = [];
    const central = [];
    let offset = 0;
    for (const [name, bytes] of entries) {
      const path = encoder.encode(name);
      const crc = crc32(bytes);
      const local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034B50, true);
      local.setUint16(4, 10, true);  // version needed: stored files
      local.setUint16(10, time, true);
      local.setUint16(12, date, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, bytes.length, true);
      local.setUint32(22, bytes.length, true);
      local.setUint16(26, path.length, true);
      parts.push(new Uint8Array(local.buffer), path, bytes);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014B50, true);
      entry.setUint16(4, 20, true);
      entry.setUint16(6, 10, true);
      entry.setUint16(12, time, true);
      entry.setUint16(14, date, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, bytes.length, true);
      entry.setUint32(24, bytes.length, true);
      entry.setUint16(28, path.length, true);
      entry.setUint32(42, offset, true);
      central.push(new Uint8Array(entry.buffer), path);
      offset += 30 + path.length + bytes.length;
    }
    const size = central.reduce((sum, part) => sum + part.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054B50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, size, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, new Uint8Array(end.buffer)],
                    { type: 'application/zip' });
  }

  function damaged() {
    return new Error('That archive is damaged or not a zip file; nothing was changed.');
  }

  async function inflate(bytes) {
    if (typeof DecompressionStream !== 'function')
      throw new Error('This browser cannot open compressed archives: choose the files ' +
                      'themselves, or the archive Export save made.');
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The files of a zip archive, name (its last part) -> bytes.
  async function unzip(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let end = -1;
    for (let at = bytes.length - 22; at >= 0 && at >= bytes.length - 22 - 0xFFFF; --at) {
      if (view.getUint32(at, true) === 0x06054B50) {
        end = at;
        break;
      }
    }
    if (end < 0)
      throw damaged();
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const files = new Map();
    const decoder = new TextDecoder();
    for (let i = 0; i < count; ++i) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014B50)
        throw damaged();
      const flags = view.getUint16(at + 8, true);
      const method = view.getUint16(at + 10, true);
      const crc = view.getUint32(at + 16, true);
      const packed = view.getUint32(at + 20, true);
      const nameLength = view.getUint16(at + 28, true);
      const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
      at += 46 + skip;
      if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034B50)
        throw damaged();
      const start = local + 30 + view.getUint16(local + 26, true) +
                    view.getUint16(local + 28, true);
      if (start + packed > bytes.length || (flags & 1))
        throw damaged();
      const data = bytes.subarray(start, start + packed);
      const base = name.split(/[\\/]/).pop();
      if (!base || (method !== 0 && method !== 8))
        continue;
      const contents = method === 0 ? data.slice() : await inflate(data);
      if (crc32(contents) !== crc)
        throw damaged();
      files.set(base, contents);
    }
    return files;
  }

  // Which of the game's files a chosen file is: by its name inside an archive, by its
  // ending for a file chosen by itself (a second download may be "Save (1).dat").
  function kind(name, loose) {
    const lower = name.toLowerCase();
    if (lower === 'save.dat' || (loose && lower.endsWith('.dat')))
      return SAVE;
    if (lower === 'settings.ini' || (loose && lower.endsWith('.ini')))
      return SETTINGS;
    return null;
  }

  // The chosen files (an exported archive, or Save.dat with or without Settings.ini),
  // checked: a Map of the files to store. Throws an Error saying what is wrong.
  async function read(chosen) {
    const found = new Map();
    const take = (name, bytes, loose) => {
      const which = kind(name, loose);
      if (!which)
        return;
      if (found.has(which))
        throw new Error('More than one ' + which + ' was chosen: choose one save.');
      found.set(which, bytes);
    };
    for (const file of chosen) {
      if (file.size > CHOSEN_LIMIT)
        throw new Error(file.name + ' is too large to be a save of this game; nothing ' +
                        'was changed.');
      const bytes = new Uint8Array(await file.arrayBuffer());
      const zipped = bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4B &&
                     bytes[2] === 3 && bytes[3] === 4;
      if (zipped || /\.zip$/i.test(file.name)) {
        for (const [name, contents] of await unzip(bytes))
          take(name, contents, false);
      } else {
        take(file.name, bytes, true);
      }
    }
    const save = found.get(SAVE);
    if (!save)
      throw new Error('No Save.dat in what was chosen: choose the .zip Export save made, ' +
                      'or a Save.dat. Nothing was changed.');
    if (save.length !== SAVE_BYTES)
      throw new Error('That Save.dat has ' + save.length + ' bytes; a save of this game has ' +
                      SAVE_BYTES + '. Nothing was changed.');
    const settings = found.get(SETTINGS);
    if (settings && settings.length > SETTINGS_LIMIT)
      throw new Error('That Settings.ini is too large to be this game\u2019s; nothing was ' +
                      'changed.');
    return found;
  }

  // Downloads the save and settings among files (name -> bytes) as one archive.
  function download(files) {
    const entries = [SAVE, SETTINGS].filter((name) => files.has(name))
      .map((name) => [name, files.get(name)]);
    if (!files.has(SAVE))
      throw new Error('There is no saved progress to export yet.');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(zip(entries, new Date()));
    link.download = ARCHIVE;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    return ARCHIVE;
  }

  return { read, download };
})();
