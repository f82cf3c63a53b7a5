// Dropping a delivery folder on the page: the check module recognises its lists and document
// directories by their content, as the window and the command line do, and the rows take what
// it found; an account says what was taken for which row and what is missing or ambiguous.
// The module gets every file that is not an image or PDF by its handle (it reads only the
// beginning of each, and a list's rows where they decide between folders) and every folder by
// the names of its files; photos and scans are never read.
"use strict";
/* global VelaskanterNamen */
(function () {
  // Documents by their extension: listed by name only.
  const DOKUMENT = /\.(jpe?g|tiff?|pdf|png|gif|bmp)$/i;
  // Folder levels below the dropped one that are searched, as the module searches them; the
  // folders one level further are only named, so that the account can say they were left out.
  const TIEFE = 4;

  // Goes through the entries of a directory as readEntries hands them over, in portions of a
  // hundred or so; each portion is dropped once it is gone through. A folder of 300,000 photos
  // would otherwise hold 300,000 entry objects of the browser at once.
  function JedeTeilmenge(verzeichnis, nimm) {
    const leser = verzeichnis.createReader();
    return new Promise((fertig, fehlschlag) => {
      const weiter = () => leser.readEntries((teil) => {
        if (teil.length === 0) {
          fertig();
          return;
        }
        Promise.resolve(nimm(teil)).then(weiter, fehlschlag);
      }, fehlschlag);
      weiter();
    });
  }

  const DateiVon = (eintrag) => new Promise((fertig, fehlschlag) => eintrag.file(fertig, fehlschlag));

  // The folder's tree: {namen: folder path -> names of its files (bytes, see namen.js),
  // dateien: path -> File of every file that is not a document}. Paths begin with the folder's
  // name, "/" between parts. Only the names of documents are kept, not their entries.
  async function Sammle(wurzel) {
    const sammlungen = new Map();
    const dateien = new Map();
    const besuche = async (eintrag, pfad, tiefe) => {
      const eigene = new VelaskanterNamen.Namensammlung();
      sammlungen.set(pfad, eigene);
      if (tiefe > TIEFE) return;
      const unterordner = [];
      await JedeTeilmenge(eintrag, async (teil) => {
        for (const kind of teil) {
          if (kind.name.startsWith(".")) continue;
          if (kind.isDirectory) {
            unterordner.push(kind);
          } else if (kind.isFile) {
            const name = kind.name;
            eigene.fuege(name);
            if (!DOKUMENT.test(name)) {
              dateien.set(pfad + "/" + name, await DateiVon(kind));
            }
          }
        }
      });
      for (const kind of unterordner) await besuche(kind, pfad + "/" + kind.name, tiefe + 1);
    };
    await besuche(wurzel, wurzel.name, 0);
    const namen = new Map();
    for (const [pfad, eigene] of sammlungen) namen.set(pfad, eigene.entnimm());
    return { namen, dateien };
  }

  // The files a list row hands over: the list, and for a MapInfo MIF its MID beside it.
  function ListenDateien(pfad, dateien) {
    const liste = [{ pfad, datei: dateien.get(pfad) }];
    if (/\.mif$/i.test(pfad)) {
      const stamm = pfad.slice(0, -4).toLowerCase();
      for (const [anderer, datei] of dateien) {
        if (anderer.toLowerCase() === stamm + ".mid") liste.push({ pfad: anderer, datei });
      }
    }
    return liste;
  }

  // Recognises the folder through erkenne(sammlung) (the page's worker) and fills the rows
  // when the module says so; resolves to the account's lines.
  async function Fuelle(wurzel, zeilen, setze, erkenne) {
    const sammlung = await Sammle(wurzel);
    const erkennung = await erkenne({ ordner: wurzel.name, ...sammlung });
    if (erkennung.fuellt) {
      for (const zeile of zeilen.values()) {
        const pfad = erkennung.felder[zeile.feld] || "";
        if (pfad === "") {
          setze(zeile, "", [], null);
        } else if (zeile.art === "verz") {
          setze(zeile, pfad, [], sammlung.namen.get(pfad) || new Uint8Array(0));
        } else {
          setze(zeile, pfad, ListenDateien(pfad, sammlung.dateien), null);
        }
      }
    }
    return erkennung.bericht;
  }

  // ablage: the drop hint; bericht: where the account goes; erkenne: see Fuelle.
  function Richte(ablage, bericht, zeilen, setze, erkenne) {
    const ziel = document.body;
    const zeige = (text) => {
      bericht.textContent = text;
      bericht.hidden = text === "";
    };
    ziel.addEventListener("dragover", (e) => {
      e.preventDefault();
      ablage.classList.add("ziel");
    });
    ziel.addEventListener("dragleave", () => ablage.classList.remove("ziel"));
    ziel.addEventListener("drop", (e) => {
      e.preventDefault();
      ablage.classList.remove("ziel");
      const eintrag = Array.from(e.dataTransfer.items)
        .map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry())
        .find((x) => x && x.isDirectory);
      if (!eintrag) {
        zeige("Bitte einen Ordner ablegen.");
        return;
      }
      Ablegen(eintrag);
    });

    // Fills the rows from a directory entry; resolves when the account is shown.
    function Ablegen(eintrag) {
      zeige(`${eintrag.name} wird durchsucht …`);
      return Fuelle(eintrag, zeilen, setze, erkenne).then((zeilenText) => {
        zeige(zeilenText.join("\n"));
      }, (fehler) => {
        zeige("Der Ordner ließ sich nicht lesen: " + fehler.message);
      });
    }
    window.VelaskanterAblage.Ablegen = Ablegen;
  }

  window.VelaskanterAblage = { Richte, Fuelle };
})();
