// Dropping a delivery folder on the page: its files and folders fill the rows. Each row takes
// the file or folder whose name says what it is (as the example deliveries name them); a row
// that more than one fits, or none, stays as it was. Folders are read by the names of their
// files only.
"use strict";
(function () {
  // Row, kind and the pattern of the name (without extension), first match wins.
  const REGELN = [
    ["FundfotoListeEdit", "datei", /fund.*(abbildung|foto|bild)/i],
    ["FundFotoVerzEdit", "verz", /fund.*(abbildung|foto|bild)/i],
    ["StellenDateiEdit", "datei", /stellenkatalog|stellenliste|befundkatalog/i],
    ["FotodateiEdit", "datei", /fotoliste|^fotos?$/i],
    ["FotoVerzEdit", "verz", /^fotos?$|fotoverzeichnis/i],
    ["FunddatenEdit", "datei", /^fund(e|liste|daten)|probe/i],
    ["ZblListeEdit", "datei", /zeichenbl/i],
    ["ZblVerzEdit", "verz", /zeichenbl/i],
    ["StelkartListeEdit", "datei", /stellenkart/i],
    ["StkrtVerzEdit", "verz", /stellenkart/i],
  ];

  // All entries of a directory (readEntries gives them in portions).
  function Eintraege(verzeichnis) {
    const leser = verzeichnis.createReader();
    const alle = [];
    return new Promise((fertig, fehlschlag) => {
      const weiter = () => leser.readEntries((teil) => {
        if (teil.length === 0) fertig(alle);
        else { alle.push(...teil); weiter(); }
      }, fehlschlag);
      weiter();
    });
  }

  const DateiVon = (eintrag) => new Promise((fertig, fehlschlag) => eintrag.file(fertig, fehlschlag));

  async function Fuelle(wurzel, zeilen, setze) {
    const eintraege = await Eintraege(wurzel);
    const basis = wurzel.name;
    const kandidaten = new Map();
    for (const eintrag of eintraege) {
      if (eintrag.name.startsWith(".")) continue;
      const stamm = eintrag.name.replace(/\.[^.]*$/, "");
      const endung = (eintrag.name.match(/\.[^.]*$/) || [""])[0].toLowerCase();
      if (eintrag.isFile && ![".csv", ".mif"].includes(endung)) continue;
      const regel = REGELN.find(([, art, muster]) =>
        (art === "verz") === eintrag.isDirectory && muster.test(stamm));
      if (!regel) continue;
      if (!kandidaten.has(regel[0])) kandidaten.set(regel[0], []);
      kandidaten.get(regel[0]).push(eintrag);
    }
    const vergeben = new Map();
    const mehrdeutig = [];
    for (const [id, liste] of kandidaten) {
      if (liste.length === 1) vergeben.set(id, liste[0]);
      else mehrdeutig.push(liste.map((e) => e.name).join(" oder "));
    }
    for (const [id, eintrag] of vergeben) {
      const zeile = zeilen.get(id);
      const pfad = basis + "/" + eintrag.name;
      if (eintrag.isDirectory) {
        const namen = (await Eintraege(eintrag)).filter((e) => e.isFile).map((e) => e.name);
        setze(zeile, pfad, [], namen);
      } else {
        const dateien = [{ pfad, datei: await DateiVon(eintrag) }];
        if (/\.mif$/i.test(eintrag.name)) {
          const mid = eintraege.find((e) => e.isFile &&
            e.name.toLowerCase() === eintrag.name.slice(0, -4).toLowerCase() + ".mid");
          if (mid) dateien.push({ pfad: basis + "/" + mid.name, datei: await DateiVon(mid) });
        }
        setze(zeile, pfad, dateien, null);
      }
    }
    return { gefuellt: vergeben.size, mehrdeutig };
  }

  function Richte(ablage, zeilen, setze) {
    const ziel = document.body;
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
        ablage.textContent = "Bitte einen Ordner ablegen.";
        return;
      }
      Ablegen(eintrag);
    });

    // Fills the rows from a directory entry; resolves when they are filled.
    function Ablegen(eintrag) {
      return Fuelle(eintrag, zeilen, setze).then(({ gefuellt, mehrdeutig }) => {
        ablage.textContent = `${eintrag.name}: ${gefuellt} Felder gefüllt.` +
          (mehrdeutig.length ? ` Nicht eindeutig, bitte selbst wählen: ${mehrdeutig.join("; ")}.` : "");
      }, (fehler) => {
        ablage.textContent = "Der Ordner ließ sich nicht lesen: " + fehler.message;
      });
    }
    window.VelaskanterAblage.Ablegen = Ablegen;
  }

  window.VelaskanterAblage = { Richte, Fuelle };
})();
