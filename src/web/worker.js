// The check worker: holds the check module, reads the chosen files when the check asks for them
// and reports progress and the result to the page. Runs after the module's loader
// (velaskanter-kern.js) and pruefer.js in the same worker.
/* global VelaskanterKern, VelaskanterPruefer, FileReaderSync */
"use strict";

let pruefer = null;
let dateien = [];

// The check asks for a list in pieces of 256 KiB, and every read of a chosen file is a round trip
// to the browser: once a file is read on from the last piece, the pieces are read ahead
// 16 MiB at a time and handed out from there. A file read only at its beginning (the recognition
// of a delivery looks at many) is read no further than asked. (Measured in Chromium on 76 MB of
// lists: 0.3 to 0.5 s in pieces of 16 MiB, 0.6 to 1.1 s in pieces of 4 MiB; larger pieces
// gained little more.)
const VORAUS = 16 * 1024 * 1024;
const LEER = { griff: -1, anfang: 0, bytes: new Uint8Array(0) };
let vorrat = LEER;

// The files of the next request; the handles number them anew.
function Uebernimm(neu) {
  dateien = neu;
  vorrat = LEER;
}

function Lies(leser, griff, anfang, ende) {
  if (vorrat.griff !== griff || anfang < vorrat.anfang ||
      ende > vorrat.anfang + vorrat.bytes.length) {
    const datei = dateien[griff];
    const weiter = vorrat.griff === griff && anfang >= vorrat.anfang &&
                   anfang <= vorrat.anfang + vorrat.bytes.length;
    const bis = weiter ? Math.min(datei.size, Math.max(ende, anfang + VORAUS)) : ende;
    vorrat = { griff, anfang,
               bytes: new Uint8Array(leser.readAsArrayBuffer(datei.slice(anfang, bis))) };
  }
  // Shorter than asked when the file has shrunk since it was chosen; the module says so.
  return vorrat.bytes.subarray(anfang - vorrat.anfang, ende - vorrat.anfang);
}

function Melde(nachricht, uebertragen) {
  self.postMessage(nachricht, uebertragen || []);
}

async function Starte(modul) {
  const kern = await VelaskanterKern({
    instantiateWasm(importe, fertig) {
      WebAssembly.instantiate(modul, importe).then((instanz) => fertig(instanz.instance || instanz));
      return {};
    },
  });
  const leser = new FileReaderSync();
  pruefer = new VelaskanterPruefer.Pruefer(kern, {
    groesse: (griff) => (dateien[griff] ? dateien[griff].size : -1),
    lies: (griff, anfang, ende) => Lies(leser, griff, anfang, ende),
  });
  Melde({ art: "bereit" });
  Aufwaermen();
}

// Runs a few checks of a small made-up documentation (a catalogue, a photo list and the names of
// its photos) while the user chooses the files. The browser compiles the module's functions for
// speed only once they have run a while, and a function that is already running keeps its slow
// code: without this, the user's first check runs its long loops over lists and names in slow
// code (measured with 30,000 photo names: the first check took 2.7 times as long as the second;
// with the warm-up 1.3 times).
function Aufwaermen() {
  const zeilen = 4000;
  const bytes = (text) => Uint8Array.from(text, (z) => z.charCodeAt(0));
  const katalog = ["Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;" +
                   "RestBefund;Rechts;RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;" +
                   "Sichtbar;Zeichnung;Kommentar;Bearbeiter;Datum"];
  const fotoliste = ["Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar"];
  const namen = [];
  for (let i = 1; i <= zeilen; i++) {
    katalog.push(`NW 2023/1047;${i};;Pfostengrube;;R\xF6mische Kaiserzeit;;;352410,2;352411,6;` +
                 `5712340,5;5712341,7;54,20;53,85;Planum 1;;gut;${i}-1;;Anna Schmidt;12.06.2023`);
    fotoliste.push(`NW 2023/1047;${i};1;Anna Schmidt;12.06.2023;Planum 1 von S\xFCden`);
    namen.push(`NW_2023_1047_${String(i).padStart(4, "0")}_001.jpg`);
  }
  const auftrag = {
    felder: { stellenkatalog: "Stellenkatalog.csv", fotoliste: "Fotoliste.csv",
              fotoverzeichnis: "Fotos" },
    dateien: [{ pfad: "Stellenkatalog.csv", griff: 0 }, { pfad: "Fotoliste.csv", griff: 1 }],
    verzeichnisse: [{ pfad: "Fotos", namen }], heute: "15.12.2026",
  };
  const inhalt = [katalog, fotoliste].map((z) => new Blob([bytes(z.join("\r\n") + "\r\n")]));
  try {
    for (let runde = 0; runde < 3; runde++) {
      Uebernimm(inhalt);
      pruefer.pruefe(auftrag, null);
    }
  } catch (fehler) {
    // Only speed is at stake; the user's check reports its own failures.
  } finally {
    Uebernimm([]);
    pruefer.kern._vk_web_ergebnis_freigeben();
  }
}

function Pruefe(auftrag, gewaehlt) {
  Uebernimm(gewaehlt);
  const anfang = performance.now();
  try {
    const ergebnis = pruefer.pruefe(auftrag, (beschreibung, pfad, erledigt, gesamt, posten,
                                              verzeichnis) => {
      Melde({ art: "stand", beschreibung, pfad, erledigt, gesamt, posten, verzeichnis });
    });
    const dauer = performance.now() - anfang;
    const puffer = ergebnis.protokoll.buffer;
    Melde({ art: "ergebnis", ausgang: ergebnis.ausgang, meldung: ergebnis.meldung,
            protokoll: puffer, zeilen: ergebnis.zeilen, hinweise: ergebnis.hinweise, dauer, uebergabe: ergebnis.uebergabe,
            pruefung: ergebnis.pruefung }, [puffer]);
  } catch (fehler) {
    Melde({ art: "fehler", meldung: String(fehler && fehler.message ? fehler.message : fehler) });
  } finally {
    // The run itself stays in the module: "Bericht speichern" builds its report from it.
    Uebernimm([]);
  }
}

self.onmessage = (ereignis) => {
  const n = ereignis.data;
  if (n.art === "modul") {
    Starte(n.modul).catch((fehler) => Melde({ art: "fehler", meldung: String(fehler) }));
  } else if (n.art === "pruefe") {
    Pruefe(n.auftrag, n.dateien);
  } else if (n.art === "erkenne") {
    Uebernimm(n.dateien);
    try {
      Melde({ art: "erkennung", erkennung: pruefer.erkenne(n.auftrag) });
    } catch (fehler) {
      Melde({ art: "erkennung", meldung: String(fehler && fehler.message ? fehler.message : fehler) });
    } finally {
      Uebernimm([]);
    }
  } else if (n.art === "bericht") {
    try {
      const bytes = pruefer.bericht();
      Melde({ art: "bericht", bericht: bytes ? bytes.buffer : null }, bytes ? [bytes.buffer] : []);
    } catch (fehler) {
      Melde({ art: "fehler", meldung: String(fehler && fehler.message ? fehler.message : fehler) });
    }
  }
};
