// The page: the ten inputs of the window, the term-list set, the CSV parameters, "Prüfen",
// the protocol, "Speichern" and "Leeren". The check runs in a worker made from a blob, so that
// it keeps the page's policy (no connection anywhere); the chosen files go to it as the
// browser's file objects, a document directory only as the names of its files.
"use strict";
/* global VelaskanterNamen */
(function () {
  // The rows of the window: edit field, label (the character after "&" is the access key),
  // button, hint, kind, field of the request, accepted file types.
  const ZEILEN = [
    ["StellenDateiEdit", "Stellen&katalog:", "StellendateiWahl",
     "Öffnen-Dialog zur Auswahl der csv-Datei mit dem Stellenkatalog", "datei", "stellenkatalog",
     ".csv,.mif,.mid", "DateiTafel"],
    ["FotodateiEdit", "&Fotoliste (Stellen):", "FotodateiWahl",
     "Auswahl der Fotoliste (csv-Datei) für Fotos auf der Grabung/im Gelände", "datei",
     "fotoliste", ".csv", "DateiTafel"],
    ["FotoVerzEdit", "Foto-&Verzeichnis:", "FotoverzWahl",
     "Verzeichnis mit Fotos zur Fotoliste auswählen", "verz", "fotoverzeichnis", "",
     "DateiTafel"],
    ["FunddatenEdit", "F&und-/Probedaten:", "FunddatWahl",
     "Auswahl der csv-Datei mit der Fundliste bzw. den Einzelfunddaten", "datei", "funddaten",
     ".csv,.mif,.mid", "DateiTafel"],
    ["FundfotoListeEdit", "&Liste der Fundabbildungen:", "FundfotodateiWahl",
     "Auswahl der Liste (csv-Datei) für Fundabbildungen", "datei", "fundabbildungen", ".csv",
     "ListenTafel"],
    ["FundFotoVerzEdit", "F&undabbildung-Verzeichnis:", "FundFotoverzWahl",
     "Verzeichnis mit Fotos zur Fundfotoliste auswählen", "verz", "fundabbildungsverzeichnis", "",
     "ListenTafel"],
    ["ZblListeEdit", "&Liste der Zeichenblätter:", "ZblListeWahl",
     "Auswahl der Liste (csv-Datei) der Zeichenblätter", "datei", "zeichenblaetter", ".csv",
     "ListenTafel"],
    ["ZblVerzEdit", "&Zeichenblatt-Verzeichnis:", "ZblverzWahl",
     "Verzeichnis mit den digitalen Zeichenblättern auswählen", "verz", "zeichenblattverzeichnis",
     "", "ListenTafel"],
    ["StelkartListeEdit", "&Liste der Stellenkarten:", "StelkartListeWahl",
     "Auswahl der Liste (csv-Datei) der digitalen Stellenkarten", "datei", "stellenkarten", ".csv",
     "ListenTafel"],
    ["StkrtVerzEdit", "Stellenkarten-Verzeichnis:", "StkrtverzWahl",
     "Verzeichnis mit den digitalen Stellenkarten auswählen", "verz", "stellenkartenverzeichnis",
     "", "ListenTafel"],
  ];

  const $ = (id) => document.getElementById(id);
  // edit id -> {art, feld, edit, text, dateien: [{pfad, datei}], namen (a folder's names as
  // bytes, see namen.js)}
  const zeilen = new Map();
  let kernModul = null;
  let worker = null;
  let laeuft = false;
  let protokoll = null; // the shown protocol as saved: Windows-1252, CR LF
  let eigeneListen = null; // {ordner, dateien: [{pfad, datei}]}
  const csv = { trennzeichen: ";", begrenzung: "\"", alleFelder: false, kopfzeile: true };
  // "heute=TT.MM.JJJJ" in the address fixes the date taken as today, as --heute does.
  const heute = (new URLSearchParams(location.search).get("heute") || "").trim();

  // ---- The rows ----

  function BaueZeilen() {
    for (const [editId, label, wahlId, hinweis, art, feld, endungen, tafel] of ZEILEN) {
      const beschriftung = document.createElement("label");
      beschriftung.htmlFor = editId;
      const stelle = label.indexOf("&");
      if (stelle >= 0) {
        beschriftung.append(label.slice(0, stelle));
        const u = document.createElement("u");
        u.textContent = label[stelle + 1];
        beschriftung.append(u, label.slice(stelle + 2));
      } else {
        beschriftung.textContent = label;
      }
      const edit = document.createElement("input");
      edit.type = "text";
      edit.id = editId;
      edit.readOnly = true;
      edit.placeholder = art === "verz" ? "kein Verzeichnis gewählt" : "keine Datei gewählt";
      if (stelle >= 0) edit.accessKey = label[stelle + 1].toLowerCase();
      const wahl = document.createElement("button");
      wahl.type = "button";
      wahl.id = wahlId;
      wahl.textContent = "Auswahl";
      wahl.title = hinweis;
      wahl.setAttribute("aria-label", "Auswahl: " + label.replace("&", "").replace(/:$/, ""));
      const eingabe = document.createElement("input");
      eingabe.type = "file";
      eingabe.id = wahlId + "Datei";
      eingabe.className = "unsichtbar";
      eingabe.tabIndex = -1;
      eingabe.setAttribute("aria-hidden", "true");
      if (art === "verz") {
        eingabe.webkitdirectory = true;
      } else {
        eingabe.accept = endungen;
        if (endungen.includes(".mif")) eingabe.multiple = true;
      }
      const zeile = { art, feld, edit, text: "", dateien: [], namen: null, ordnerDateien: null };
      zeilen.set(editId, zeile);
      wahl.addEventListener("click", () => eingabe.click());
      eingabe.addEventListener("change", () => {
        if (eingabe.files.length > 0) {
          if (art === "verz") WaehleVerzeichnis(zeile, eingabe.files);
          else WaehleDateien(zeile, eingabe.files);
        } else if (art === "verz" && eingabe.value !== "") {
          Status("Der gewählte Ordner enthält keine Dateien.");
        }
        eingabe.value = "";
      });
      $(tafel).append(beschriftung, edit, wahl, eingabe);
    }
  }

  function Setze(zeile, text, dateien, namen, ordnerDateien = null) {
    zeile.text = text;
    zeile.dateien = dateien;
    zeile.namen = namen;
    zeile.ordnerDateien = ordnerDateien;
    zeile.edit.value = text;
    if (protokoll !== null) LoescheErgebnis();
  }

  function GleicheDatei(a, b) {
    return a === b || (a.name === b.name && a.size === b.size &&
                       a.lastModified === b.lastModified);
  }

  // Another row that holds a different file under one of these paths, or null.
  function Konflikt(zeileSelbst, dateien) {
    for (const [id, andere] of zeilen) {
      if (andere === zeileSelbst) continue;
      for (const { pfad, datei } of andere.dateien) {
        for (const neu of dateien) {
          if (neu.pfad === pfad && !GleicheDatei(neu.datei, datei)) return id;
        }
      }
    }
    return null;
  }

  // A list or data file; a MapInfo MIF may come with its MID, which then lies beside it.
  function WaehleDateien(zeile, liste) {
    const alle = Array.from(liste);
    const haupt = alle.find((d) => !/\.mid$/i.test(d.name)) || alle[0];
    const dateien = [haupt, ...alle.filter((d) => d !== haupt)].map((datei) => ({
      pfad: datei.name, datei }));
    const andere = Konflikt(zeile, dateien);
    if (andere !== null) {
      Meldung(`Eine andere Datei namens ${haupt.name} ist schon gewählt (${ZeilenName(andere)}). ` +
              "Bitte die Dateien umbenennen oder den Ablieferungsordner auf die Seite ziehen.");
      return;
    }
    Setze(zeile, haupt.name, dateien, null);
  }

  // A document directory: the names of the files directly in it, nothing of their content.
  function WaehleVerzeichnis(zeile, liste) {
    const erste = liste[0].webkitRelativePath || liste[0].name;
    const ordner = erste.split("/")[0];
    const namen = new VelaskanterNamen.Namensammlung();
    for (let i = 0; i < liste.length; i++) {
      const teile = liste[i].webkitRelativePath.split("/");
      if (teile.length === 2) namen.fuege(teile[1]);
    }
    // The row holds on to the folder's file objects, although it reads none of them. Each is a
    // handle into the browser, and when the page lets them go, the browser closes them all in
    // the thread that also serves every read of a chosen file: with 300,000 files that thread
    // is busy for tens of seconds, and a check running then waits for each piece of its lists.
    // Held here, they are let go only when the row gets another folder or is emptied.
    Setze(zeile, ordner, [], namen.entnimm(), Array.from(liste));
  }

  function ZeilenName(editId) {
    const eintrag = ZEILEN.find((z) => z[0] === editId);
    return eintrag ? eintrag[1].replace("&", "").replace(/:$/, "") : editId;
  }

  // ---- The result ----

  function LoescheErgebnis() {
    protokoll = null;
    $("PruefErgebnis").textContent = "";
    $("SpeichernSchalter").disabled = true;
    $("BerichtSchalter").disabled = true;
    $("HinweisZeile").textContent = "";
    $("HinweisZeile").hidden = true;
  }

  // The encoding hints of the files read: in their own line above the protocol, never in it.
  function ZeigeHinweise(text) {
    const zeile = $("HinweisZeile");
    zeile.textContent = text.replace(/\n$/, "");
    zeile.hidden = text === "";
  }

  function ZeigeErgebnis(bytes) {
    protokoll = bytes;
    const text = new TextDecoder("windows-1252").decode(bytes).split("\r\n").join("\n");
    $("PruefErgebnis").textContent = text;
    $("SpeichernSchalter").disabled = false;
  }

  function Speichern() {
    if (protokoll === null) return;
    Herunterladen(protokoll, "text/plain", "Prüfergebnis.txt");
  }

  // The report is built by the worker when asked for; the reply comes as "bericht".
  function BerichtSpeichern() {
    if (laeuft || worker === null || $("BerichtSchalter").disabled) return;
    worker.postMessage({ art: "bericht" });
  }

  function Herunterladen(bytes, art, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: art }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function Meldung(text) {
    $("MeldungsText").textContent = text;
    const dialog = $("MeldungsForm");
    if (!dialog.open) dialog.showModal();
    $("MeldungOKSchalter").focus();
  }

  function Status(text) {
    $("FortschrittsAnzeige").textContent = text;
  }

  // ---- The check ----

  function Auftrag() {
    const auftrag = {
      felder: {}, dateien: [], verzeichnisse: [],
      zor: document.querySelector('input[name="ListenWahl"]:checked').value === "zor",
      trennzeichen: csv.trennzeichen, begrenzung: csv.begrenzung, alleFelder: csv.alleFelder,
      kopfzeile: csv.kopfzeile, begriffslisten: eigeneListen ? eigeneListen.ordner : "", heute,
    };
    const dateien = [];
    const vergeben = new Set();
    const gib = ({ pfad, datei }) => {
      if (vergeben.has(pfad)) return;
      vergeben.add(pfad);
      auftrag.dateien.push({ pfad, griff: dateien.length });
      dateien.push(datei);
    };
    for (const zeile of zeilen.values()) {
      auftrag.felder[zeile.feld] = zeile.text;
      zeile.dateien.forEach(gib);
      if (zeile.namen !== null) {
        auftrag.verzeichnisse.push({ pfad: zeile.text, namen: zeile.namen });
      }
    }
    if (eigeneListen) eigeneListen.dateien.forEach(gib);
    return { auftrag, dateien };
  }

  function Pruefen() {
    if (laeuft || worker === null) return;
    LoescheErgebnis();
    const { auftrag, dateien } = Auftrag();
    laeuft = true;
    $("PruefenSchalter").disabled = true;
    $("AbbrechenSchalter").hidden = false;
    $("FortschrittsBalken").hidden = false;
    $("FortschrittsBalken").value = 0;
    Status("Prüfung läuft");
    document.body.setAttribute("aria-busy", "true");
    worker.postMessage({ art: "pruefe", auftrag, dateien });
  }

  // Recognises a dropped delivery folder in the worker: sammlung {ordner, namen: folder path ->
  // names of its files (bytes), dateien: path -> File of each possible list}. Resolves to the
  // module's answer; when the rows take what was found, the separator and header row its lists
  // use become the page's CSV settings, as the window takes them over.
  let erkennungFertig = null;
  function Erkenne({ ordner, namen, dateien }) {
    if (laeuft || worker === null) {
      return Promise.reject(new Error("Es läuft gerade eine Prüfung."));
    }
    const auftrag = { ordner, dateien: [], verzeichnisse: [], trennzeichen: csv.trennzeichen,
                      begrenzung: csv.begrenzung, alleFelder: csv.alleFelder,
                      kopfzeile: csv.kopfzeile };
    const griffe = [];
    for (const [pfad, datei] of dateien) {
      auftrag.dateien.push({ pfad, griff: griffe.length });
      griffe.push(datei);
    }
    for (const [pfad, bytes] of namen) auftrag.verzeichnisse.push({ pfad, namen: bytes });
    laeuft = true;
    $("PruefenSchalter").disabled = true;
    document.body.setAttribute("aria-busy", "true");
    Status(`Durchsuche die Ablieferung ${ordner}`);
    return new Promise((fertig, fehlschlag) => {
      erkennungFertig = (n) => {
        erkennungFertig = null;
        Beendet();
        Status("");
        if (!n.erkennung) {
          fehlschlag(new Error(n.meldung));
          return;
        }
        if (n.erkennung.fuellt) {
          if (n.erkennung.trennzeichen !== undefined) csv.trennzeichen = n.erkennung.trennzeichen;
          if (n.erkennung.kopfzeile !== undefined) csv.kopfzeile = n.erkennung.kopfzeile;
        }
        fertig(n.erkennung);
      };
      worker.postMessage({ art: "erkenne", auftrag, dateien: griffe });
    });
  }

  function Beendet() {
    laeuft = false;
    $("PruefenSchalter").disabled = worker === null;
    $("AbbrechenSchalter").hidden = true;
    $("FortschrittsBalken").hidden = true;
    document.body.removeAttribute("aria-busy");
  }

  function Stand(n) {
    const balken = $("FortschrittsBalken");
    balken.value = n.gesamt > 0 ? Math.min(1, n.erledigt / n.gesamt) : 0;
    let text = `Prüfe ${n.beschreibung}: ${n.pfad}`;
    if (n.gesamt > 0) {
      text += n.verzeichnis
        ? ` – ${n.erledigt.toLocaleString("de-DE")} von ${n.gesamt.toLocaleString("de-DE")} Dateinamen`
        : ` – ${Math.floor((100 * n.erledigt) / n.gesamt)} %`;
    }
    Status(text);
  }

  function Nachricht(ereignis) {
    const n = ereignis.data;
    if (n.art === "bereit") {
      $("PruefenSchalter").disabled = laeuft;
      document.documentElement.dataset.bereit = "ja";
    } else if (n.art === "stand") {
      Stand(n);
    } else if (n.art === "bericht") {
      if (n.bericht) Herunterladen(n.bericht, "application/json", "Prüfbericht.json");
      else Meldung("Zur letzten Prüfung liegt kein Bericht vor.");
    } else if (n.art === "ergebnis") {
      Beendet();
      document.documentElement.dataset.dauer = String(Math.round(n.dauer));
      document.documentElement.dataset.uebergabe = String(n.uebergabe);
      ZeigeHinweise(n.hinweise || "");
      $("BerichtSchalter").disabled = false;
      if (n.ausgang === "keineFehler" || n.ausgang === "fehlerGefunden") {
        ZeigeErgebnis(new Uint8Array(n.protokoll));
        Status(n.ausgang === "keineFehler" ? "Prüfung beendet: keine Fehler gefunden."
                                           : `Prüfung beendet: ${n.zeilen.toLocaleString("de-DE")} Protokollzeilen.`);
      } else {
        Status("");
        Meldung(n.meldung);
      }
    } else if (n.art === "erkennung" && erkennungFertig) {
      erkennungFertig(n);
    } else if (n.art === "fehler") {
      if (erkennungFertig) {
        erkennungFertig(n);
        NeuerWorker();
        return;
      }
      Beendet();
      Status("");
      Meldung("Die Prüfung ist mit einem unerwarteten Fehler abgebrochen.\n" + n.meldung);
      NeuerWorker();
    }
  }

  // The worker that checks: made from a blob, so that it is bound by the page's policy.
  function NeuerWorker() {
    if (worker !== null) worker.terminate();
    worker = null;
    $("PruefenSchalter").disabled = true;
    const code = $("vk-worker-code");
    const quelle = code
      ? code.textContent
      : `importScripts(${JSON.stringify(new URL("velaskanter-worker.js", location.href).href)});`;
    const url = URL.createObjectURL(new Blob([quelle], { type: "text/javascript" }));
    worker = new Worker(url);
    URL.revokeObjectURL(url);
    worker.onmessage = Nachricht;
    worker.onerror = (e) => {
      e.preventDefault();
      Beendet();
      Meldung("Die Prüfung ist mit einem unerwarteten Fehler abgebrochen.\n" + (e.message || ""));
    };
    // Each worker compiles the bytes itself: code compiled in another worker would not be
    // optimised for the hot loops of the check.
    worker.postMessage({ art: "modul", modul: kernModul.slice(0) });
  }

  // The bytes of the check's WebAssembly: embedded in the single-file page, otherwise loaded
  // once by a loader worker while the page loads.
  function LadeKern() {
    const eingebettet = $("vk-wasm");
    if (eingebettet) {
      const binaer = atob(eingebettet.textContent.trim());
      const bytes = new Uint8Array(binaer.length);
      for (let i = 0; i < binaer.length; i++) bytes[i] = binaer.charCodeAt(i);
      return Promise.resolve(bytes.buffer);
    }
    return new Promise((fertig, fehlschlag) => {
      const lader = new Worker("velaskanter-lader.js");
      lader.onmessage = (e) => {
        lader.terminate();
        if (e.data.art === "modul") fertig(e.data.modul);
        else fehlschlag(new Error(e.data.meldung));
      };
      lader.onerror = (e) => {
        lader.terminate();
        fehlschlag(new Error(e.message || "velaskanter-lader.js"));
      };
    });
  }

  // ---- Term lists, CSV dialog, Info, clearing ----

  const LISTENDATEIEN = [
    "Liste_Datierungen.csv", "Liste_Ansprachen.csv", "Liste_ZOR-Datierungen.csv",
    "Liste_ZOR-Befundansprachen.csv", "Liste_ZOR-Material.csv", "Liste_ZOR-Merkmal.csv",
    "Liste_ZOR-Fundansprachen.csv",
  ];

  function WaehleEigeneListen(liste) {
    const ordner = (liste[0].webkitRelativePath || liste[0].name).split("/")[0];
    const dateien = [];
    for (let i = 0; i < liste.length; i++) {
      const teile = liste[i].webkitRelativePath.split("/");
      if (teile.length === 2 && LISTENDATEIEN.includes(teile[1])) {
        dateien.push({ pfad: ordner + "/" + teile[1], datei: liste[i] });
      }
    }
    eigeneListen = { ordner, dateien };
    $("ListenAnzeige").textContent = `Eigene Begriffslisten: ${ordner} (${dateien.length} Listen)`;
    $("EingebauteListenSchalter").hidden = false;
  }

  function CSVEinstellungen() {
    const dialog = $("CSVForm");
    const waehle = (name, wert) => {
      document.querySelector(`input[name="${name}"][value="${wert}"]`).checked = true;
    };
    $("AnderesTrennzeichen").value = "";
    $("AndereFeldbegrenzung").value = "";
    if (csv.trennzeichen === ";") waehle("FieldSeparation", "semikolon");
    else if (csv.trennzeichen === "\t") waehle("FieldSeparation", "tab");
    else {
      waehle("FieldSeparation", "andere");
      $("AnderesTrennzeichen").value = csv.trennzeichen;
    }
    if (csv.begrenzung === "\"") waehle("FieldDelimiter", "anfuehrungszeichen");
    else if (csv.begrenzung === "") waehle("FieldDelimiter", "keine");
    else {
      waehle("FieldDelimiter", "andere");
      $("AndereFeldbegrenzung").value = csv.begrenzung;
    }
    waehle("DelimitFieldSelection", csv.alleFelder || csv.begrenzung === "" ? "alle" : "textfelder");
    $("FieldNamesFirstCheck").checked = csv.kopfzeile;
    dialog.returnValue = "";
    dialog.showModal();
  }

  function CSVGeschlossen() {
    if ($("CSVForm").returnValue !== "ok") return;
    const wert = (name) => document.querySelector(`input[name="${name}"]:checked`).value;
    const trenner = wert("FieldSeparation");
    csv.trennzeichen = trenner === "semikolon" ? ";" : trenner === "tab" ? "\t"
                                                     : $("AnderesTrennzeichen").value;
    const begrenzung = wert("FieldDelimiter");
    csv.begrenzung = begrenzung === "anfuehrungszeichen" ? "\"" : begrenzung === "keine" ? ""
                                                           : $("AndereFeldbegrenzung").value;
    csv.alleFelder = wert("DelimitFieldSelection") === "alle";
    csv.kopfzeile = $("FieldNamesFirstCheck").checked;
  }

  // "Andere:" takes the focus to its edit; another choice empties it.
  function AndereWahl(name, editId) {
    for (const knopf of document.querySelectorAll(`input[name="${name}"]`)) {
      knopf.addEventListener("change", () => {
        if (knopf.value === "andere") $(editId).focus();
        else $(editId).value = "";
      });
    }
  }

  function Leeren() {
    for (const zeile of zeilen.values()) {
      zeile.text = "";
      zeile.dateien = [];
      zeile.namen = null;
      zeile.ordnerDateien = null;
      zeile.edit.value = "";
    }
    LoescheErgebnis();
    Status("");
    $("AblieferungsBericht").textContent = "";
    $("AblieferungsBericht").hidden = true;
    $(ZEILEN[0][2]).focus();
  }

  function Abbrechen() {
    if (!laeuft) return;
    Beendet();
    Status("Prüfung abgebrochen.");
    NeuerWorker();
  }

  function Start() {
    BaueZeilen();
    $("PruefenSchalter").addEventListener("click", Pruefen);
    $("SpeichernSchalter").addEventListener("click", Speichern);
    $("BerichtSchalter").addEventListener("click", BerichtSpeichern);
    $("LeerenSchalter").addEventListener("click", Leeren);
    $("AbbrechenSchalter").addEventListener("click", Abbrechen);
    $("InfoSchalter").addEventListener("click", () => $("InfoForm").showModal());
    $("CSVSchalter").addEventListener("click", CSVEinstellungen);
    $("CSVForm").addEventListener("close", CSVGeschlossen);
    AndereWahl("FieldSeparation", "AnderesTrennzeichen");
    AndereWahl("FieldDelimiter", "AndereFeldbegrenzung");
    $("EigeneListenSchalter").addEventListener("click", () => $("EigeneListenDatei").click());
    $("EigeneListenDatei").addEventListener("change", (e) => {
      if (e.target.files.length > 0) WaehleEigeneListen(e.target.files);
      e.target.value = "";
    });
    $("EingebauteListenSchalter").addEventListener("click", () => {
      eigeneListen = null;
      $("ListenAnzeige").textContent = "Mitgelieferte Beispiellisten";
      $("EingebauteListenSchalter").hidden = true;
    });
    if (window.VelaskanterAblage) {
      window.VelaskanterAblage.Richte($("Ablage"), $("AblieferungsBericht"), zeilen, Setze, Erkenne);
    }
    LadeKern()
      .then((modul) => {
        kernModul = modul;
        NeuerWorker();
      })
      .catch((fehler) => Meldung("Das Prüfmodul ließ sich nicht laden: " + fehler.message));
  }

  Start();
})();
