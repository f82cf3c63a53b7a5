// The names of a folder's files as the check module takes them: UTF-8 bytes with "/" between
// the names (no file name holds one). A folder of hundreds of thousands of photos is kept as one
// buffer of its names' bytes instead of as that many strings: each name the browser hands over
// is a string of its own in the browser's memory, among the folder entries it came with, and
// kept names would keep that memory from being given back once the entries are gone (measured
// in Chromium, a dropped folder of 600,000 files: the tab's private memory 418 MB after the drop
// with the names kept as strings, 270 MB with them as bytes).
/* global module */
(function (global) {
  "use strict";

  const kodierer = new TextEncoder();
  const TRENNER = 0x2f; // "/"

  class Namensammlung {
    constructor() {
      this.puffer = new Uint8Array(4096);
      this.laenge = 0;
      this.anzahl = 0;
    }

    fuege(name) {
      // UTF-8 takes at most three bytes for each UTF-16 unit of a string.
      const noetig = this.laenge + 1 + 3 * name.length;
      if (noetig > this.puffer.length) {
        const groesser = new Uint8Array(Math.max(2 * this.puffer.length, noetig));
        groesser.set(this.puffer.subarray(0, this.laenge));
        this.puffer = groesser;
      }
      if (this.anzahl > 0) this.puffer[this.laenge++] = TRENNER;
      this.laenge += kodierer.encodeInto(name, this.puffer.subarray(this.laenge)).written;
      this.anzahl++;
    }

    // The names' bytes in a buffer of their own size; the collection is empty afterwards.
    entnimm() {
      const bytes = this.puffer.slice(0, this.laenge);
      this.puffer = new Uint8Array(0);
      this.laenge = 0;
      this.anzahl = 0;
      return bytes;
    }
  }

  if (typeof module === "object" && module.exports) module.exports = { Namensammlung };
  else global.VelaskanterNamen = { Namensammlung };
})(typeof self !== "undefined" ? self : globalThis);
