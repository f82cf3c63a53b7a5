// The check module in use: hands the chosen files and directories over, runs the check and
// fetches its result. Shared by the page's worker and the tests under node.
/* global module */
(function (global) {
  "use strict";

  // The ten inputs in the order of the window's rows.
  const FELDER = [
    "stellenkatalog", "fotoliste", "fotoverzeichnis", "funddaten", "fundabbildungen",
    "fundabbildungsverzeichnis", "zeichenblaetter", "zeichenblattverzeichnis", "stellenkarten",
    "stellenkartenverzeichnis",
  ];

  // Outcomes of vk_web_pruefe.
  const AUSGANG = ["keineFehler", "fehlerGefunden", "abgelehnt", "abgebrochen"];

  const kodierer = new TextEncoder();

  class Pruefer {
    // kern: the instantiated module; leser: {groesse(griff), lies(griff, anfang, ende)} giving a
    // handed-over file's size and the bytes (Uint8Array) from anfang up to ende.
    constructor(kern, leser) {
      this.kern = kern;
      kern.vkDateiGroesse = (griff) => leser.groesse(griff);
      kern.vkDateiLesen = (griff, anfang, ende) => leser.lies(griff, anfang, ende);
    }

    // auftrag: {dateien: [{pfad, griff}],
    //           verzeichnisse: [{pfad, namen: [..], joined by "/" or as UTF-8 bytes so joined}],
    //           felder: {stellenkatalog: pfad, ...}, zor, trennzeichen, begrenzung, alleFelder,
    //           kopfzeile, begriffslisten, heute}
    // stand(beschreibung, pfad, erledigt, gesamt, posten, verzeichnis): progress, or null.
    // Returns {ausgang, meldung, protokoll (Uint8Array: Windows-1252, CR LF), zeilen,
    // uebergabe and pruefung: milliseconds for handing over and for the check}.
    pruefe(auftrag, stand) {
      const k = this.kern;
      k.vkStand = stand || null;
      const anfang = Date.now();
      k._vk_web_ergebnis_freigeben();
      try {
        this.uebergib(auftrag);
        const uebergeben = Date.now();
        const felder = FELDER.map((name) => auftrag.felder[name] || "");
        const ausgang = k.ccall(
          "vk_web_pruefe", "number",
          [...FELDER.map(() => "string"), "number", "string", "string", "number", "number",
           "string", "string"],
          [...felder, auftrag.zor === false ? 0 : 1, auftrag.trennzeichen ?? ";",
           auftrag.begrenzung ?? "\"", auftrag.alleFelder ? 1 : 0,
           auftrag.kopfzeile === false ? 0 : 1, auftrag.begriffslisten || "",
           auftrag.heute || ""]);
        const meldung = k.UTF8ToString(k._vk_web_meldung());
        const zeiger = k._vk_web_protokoll();
        const laenge = k._vk_web_protokoll_laenge();
        const protokoll = k.HEAPU8.slice(zeiger, zeiger + laenge);
        const zeilen = k._vk_web_protokoll_zeilen();
        const hinweise = k.UTF8ToString(k._vk_web_hinweise());
        return { ausgang: AUSGANG[ausgang], meldung, protokoll, zeilen, hinweise,
                 uebergabe: uebergeben - anfang, pruefung: Date.now() - uebergeben };
      } catch (fehler) {
        k._vk_web_ergebnis_freigeben();
        throw fehler;
      } finally {
        // The run stays for its report; its protocol bytes and the handed-over files go.
        k._vk_web_ausgaben_freigeben();
        k._vk_web_leeren();
        k.vkStand = null;
      }
    }

    // Puts the files and directories of the request ({dateien, verzeichnisse} as for pruefe)
    // in the module's file system in place of those handed over before.
    uebergib(auftrag) {
      const k = this.kern;
      k._vk_web_leeren();
      for (const datei of auftrag.dateien) {
        k.ccall("vk_web_datei", null, ["string", "number"], [datei.pfad, datei.griff]);
      }
      for (const verzeichnis of auftrag.verzeichnisse) {
        const namen = verzeichnis.namen;
        // The browser's encoder, not a loop in script: hundreds of thousands of names.
        const bytes = namen instanceof Uint8Array ? namen
          : kodierer.encode(Array.isArray(namen) ? namen.join("/") : namen);
        const laenge = bytes.length;
        const zeiger = k._malloc(laenge + 1);
        k.HEAPU8.set(bytes, zeiger);
        k.ccall("vk_web_verzeichnis", null, ["string", "number", "number"],
                [verzeichnis.pfad, zeiger, laenge]);
        k._free(zeiger);
      }
    }

    // Recognises the inputs of a delivery folder by their content. auftrag: {ordner (the
    // folder's path), dateien, verzeichnisse (every folder below it with the names of its
    // files, every file that is not a document by its handle), trennzeichen, begrenzung,
    // alleFelder, kopfzeile}. Returns {fuellt (whether the rows take what was found),
    // trennzeichen and kopfzeile (as the delivery's lists use them, undefined when not
    // recognised), felder: {stellenkatalog: path or "", ...}, bericht: the account's lines}.
    erkenne(auftrag) {
      const k = this.kern;
      try {
        this.uebergib(auftrag);
        const zeiger = k.ccall(
          "vk_web_erkenne", "number", ["string", "string", "string", "number", "number"],
          [auftrag.ordner, auftrag.trennzeichen ?? ";", auftrag.begrenzung ?? "\"",
           auftrag.alleFelder ? 1 : 0, auftrag.kopfzeile === false ? 0 : 1]);
        const text = new TextDecoder().decode(
          k.HEAPU8.subarray(zeiger, zeiger + k._vk_web_erkennung_laenge()));
        const teile = text.split("\0");
        const felder = {};
        FELDER.forEach((name, i) => { felder[name] = teile[3 + i]; });
        return {
          fuellt: teile[0] === "1",
          trennzeichen: teile[1] === "" ? undefined : teile[1].slice(1),
          kopfzeile: teile[2] === "" ? undefined : teile[2] === "1",
          felder,
          bericht: teile[3 + FELDER.length].replace(/\n$/, "").split("\n"),
        };
      } finally {
        k._vk_web_leeren();
      }
    }

    // The report of the last check as JSON bytes (UTF-8), as the command line writes it with
    // --bericht; null when no check ran.
    bericht() {
      const k = this.kern;
      const zeiger = k._vk_web_bericht();
      const laenge = k._vk_web_bericht_laenge();
      const bytes = laenge > 0 ? k.HEAPU8.slice(zeiger, zeiger + laenge) : null;
      k._vk_web_ausgaben_freigeben();
      return bytes;
    }
  }

  const ausfuhr = { Pruefer, FELDER };
  if (typeof module === "object" && module.exports) module.exports = ausfuhr;
  else global.VelaskanterPruefer = ausfuhr;
})(typeof self !== "undefined" ? self : globalThis);
