// The check worker: holds the check module, reads the chosen files when the check asks for them
// and reports progress and the result to the page. Runs after the module's loader
// (velaskanter-kern.js) and pruefer.js in the same worker.
/* global VelaskanterKern, VelaskanterPruefer, FileReaderSync */
"use strict";

let pruefer = null;
let dateien = [];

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
    lies: (griff) => new Uint8Array(leser.readAsArrayBuffer(dateien[griff])),
  });
  Melde({ art: "bereit" });
}

function Pruefe(auftrag, gewaehlt) {
  dateien = gewaehlt;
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
    dateien = [];
  }
}

self.onmessage = (ereignis) => {
  const n = ereignis.data;
  if (n.art === "modul") {
    Starte(n.modul).catch((fehler) => Melde({ art: "fehler", meldung: String(fehler) }));
  } else if (n.art === "pruefe") {
    Pruefe(n.auftrag, n.dateien);
  } else if (n.art === "bericht") {
    try {
      const bytes = pruefer.bericht();
      Melde({ art: "bericht", bericht: bytes ? bytes.buffer : null }, bytes ? [bytes.buffer] : []);
    } catch (fehler) {
      Melde({ art: "fehler", meldung: String(fehler && fehler.message ? fehler.message : fehler) });
    }
  }
};
