// Runs every golden case and both examples through the page's check module under node, the
// way the page hands files over: each file of the case folder by a handle whose bytes are read
// only when the check asks, each directory by the names of its files. The protocol, the message
// and the outcome must be those the command line gives (erwartet.*). Cases about the command
// line's own arguments (exit status 64, --help) have no counterpart on the page.
// With the native command line given, the report ("Bericht speichern") and the encoding hints
// must also be those the command line gives with --bericht and on standard error, but for what
// only a command line can know (its name, the time, absolute paths, where its term lists lie).
// Usage: node tests/web/kern_node.js build/web [velaskanter-cli]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const { Vergleichbar } = require("./hilfen");

const web = path.resolve(process.argv[2] || "build/web");
const cli = process.argv[3] ? path.resolve(process.argv[3]) : null;
const wurzel = path.resolve(__dirname, "../..");
const VelaskanterKern = require(path.join(web, "velaskanter-kern.js"));
const { Pruefer } = require(path.join(web, "pruefer.js"));
const { Namensammlung } = require(path.join(wurzel, "src/web/namen.js"));

const OPTIONEN = {
  "--stellenkatalog": "stellenkatalog", "--fotoliste": "fotoliste",
  "--fotoverzeichnis": "fotoverzeichnis", "--funddaten": "funddaten",
  "--fundabbildungen": "fundabbildungen",
  "--fundabbildungsverzeichnis": "fundabbildungsverzeichnis",
  "--zeichenblaetter": "zeichenblaetter", "--zeichenblattverzeichnis": "zeichenblattverzeichnis",
  "--stellenkarten": "stellenkarten", "--stellenkartenverzeichnis": "stellenkartenverzeichnis",
};

// The request the page would send for the arguments, or null for a case about the arguments.
function Auftrag(argumente) {
  const a = { felder: {}, zor: true, trennzeichen: ";", begrenzung: "\"", alleFelder: false,
              kopfzeile: true, begriffslisten: "", heute: "" };
  for (let i = 0; i < argumente.length; i++) {
    let name = argumente[i];
    let wert = null;
    const gleich = name.indexOf("=");
    if (name.startsWith("--") && gleich > 0) {
      wert = name.slice(gleich + 1);
      name = name.slice(0, gleich);
    }
    if (name === "--alle-felder") { a.alleFelder = true; continue; }
    if (name === "--ohne-kopfzeile") { a.kopfzeile = false; continue; }
    if (wert === null) wert = argumente[++i];
    if (wert === undefined) return null;
    if (OPTIONEN[name]) a.felder[OPTIONEN[name]] = wert;
    else if (name === "--begriffe") a.zor = wert === "zor";
    else if (name === "--trennzeichen") a.trennzeichen = wert === "tab" ? "\t" : wert;
    else if (name === "--begrenzung") a.begrenzung = wert === "keine" ? "" : wert;
    else if (name === "--begriffslisten") a.begriffslisten = wert;
    else if (name === "--heute") a.heute = wert;
    else if (name === "--ablieferung") a.ablieferung = wert;
    else if (name !== "--protokoll") return null;
  }
  return a;
}

// Every file of the folder by handle, every directory by its files' names.
function Uebergabe(ordner, auftrag, dateien) {
  auftrag.dateien = [];
  auftrag.verzeichnisse = [];
  const besuche = (relativ) => {
    const namen = [];
    for (const eintrag of fs.readdirSync(path.join(ordner, relativ), { withFileTypes: true })) {
      const teil = relativ ? relativ + "/" + eintrag.name : eintrag.name;
      const voll = path.join(ordner, teil);
      if (eintrag.isDirectory()) {
        besuche(teil);
      } else if (fs.statSync(voll).isFile()) {
        namen.push(eintrag.name);
        auftrag.dateien.push({ pfad: teil, griff: dateien.length });
        dateien.push(voll);
      }
    }
    if (relativ) auftrag.verzeichnisse.push({ pfad: relativ, namen });
  };
  besuche("");
}

// The report of the native command line for the case and its hint lines, run in a copy of the
// folder (a case may save its protocol there).
function NativerBericht(ordner, argumente) {
  const arbeit = fs.mkdtempSync(path.join(os.tmpdir(), "vk-bericht-"));
  try {
    fs.cpSync(ordner, arbeit, { recursive: true });
    const datei = path.join(arbeit, "..", path.basename(arbeit) + ".json");
    const lauf = spawnSync(cli, [...argumente, "--bericht", datei], { cwd: arbeit });
    const hinweise = lauf.stderr.toString("utf8").split("\n")
      .filter((z) => z.startsWith("Hinweis zu ")).map((z) => z + "\n").join("");
    const bericht = fs.existsSync(datei) ? fs.readFileSync(datei, "utf8") : null;
    fs.rmSync(datei, { force: true });
    return { bericht, hinweise };
  } finally {
    fs.rmSync(arbeit, { recursive: true, force: true });
  }
}

function Lies(datei) {
  return fs.existsSync(datei) ? fs.readFileSync(datei) : null;
}

VelaskanterKern({ wasmBinary: fs.readFileSync(path.join(web, "velaskanter-kern.wasm")) }).then((kern) => {
  let dateien = [];
  const gelesen = new Set();
  const pruefer = new Pruefer(kern, {
    groesse: (griff) => fs.statSync(dateien[griff]).size,
    lies: (griff, anfang, ende) => {
      gelesen.add(griff);
      const bytes = Buffer.alloc(ende - anfang);
      const fd = fs.openSync(dateien[griff], "r");
      try {
        return bytes.subarray(0, fs.readSync(fd, bytes, 0, bytes.length, anfang));
      } finally {
        fs.closeSync(fd);
      }
    },
  });
  const dekodierer = new TextDecoder("windows-1252");
  let bestanden = 0;
  let fehlgeschlagen = 0;
  let uebersprungen = 0;
  let mitHinweisen = 0;
  const faelle = [];
  for (const oberordner of ["tests/golden/faelle", "examples"]) {
    for (const name of fs.readdirSync(path.join(wurzel, oberordner)).sort()) {
      const ordner = path.join(wurzel, oberordner, name);
      if (fs.existsSync(path.join(ordner, "args"))) faelle.push(ordner);
    }
  }
  for (const ordner of faelle) {
    const name = path.basename(ordner);
    const argumente = fs.readFileSync(path.join(ordner, "args"), "utf8").split("\n");
    if (argumente[argumente.length - 1] === "") argumente.pop();
    const exit = fs.readFileSync(path.join(ordner, "erwartet.exit"), "utf8").trim();
    const auftrag = Auftrag(argumente);
    // A delivery is dropped on the page as a folder: no zip file, nothing named beside it.
    const ablieferung = auftrag && auftrag.ablieferung;
    if (auftrag === null || exit === "64" ||
        (ablieferung && (/\.zip$/i.test(ablieferung) || Object.keys(auftrag.felder).length))) {
      uebersprungen++;
      continue;
    }
    dateien = [];
    gelesen.clear();
    Uebergabe(ordner, auftrag, dateien);
    const fehler = [];
    if (ablieferung) {
      const erkannt = pruefer.erkenne({ ...auftrag, ordner: ablieferung });
      // The account as the command line gives it on standard error, but for its last word.
      const zeilen = fs.readFileSync(path.join(ordner, "erwartet.stderr"), "utf8").split("\n");
      const erwartet = zeilen.slice(0, zeilen.findIndex((z, i) => i > 0 && !z.startsWith("  ")));
      if (erkannt.bericht.slice(0, -1).join("\n") !== erwartet.join("\n")) {
        fehler.push("Ablieferung:\n" + erkannt.bericht.join("\n"));
      }
      if (exit === "2") {
        // Refused by the command line: ambiguous or without a main file; the page's rows stay
        // empty where it cannot decide, and the check waits for the user.
        const ablehnung = zeilen[zeilen.length - 2] || "";
        if (erkannt.fuellt !== ablehnung.includes("mehrdeutig")) fehler.push("füllt");
        if (fehler.length) {
          fehlgeschlagen++;
          console.log(`FEHLER ${name}: ${fehler.join("\n")}`);
        } else {
          bestanden++;
        }
        continue;
      }
      auftrag.felder = erkannt.felder;
      if (erkannt.trennzeichen !== undefined) auftrag.trennzeichen = erkannt.trennzeichen;
      if (erkannt.kopfzeile !== undefined) auftrag.kopfzeile = erkannt.kopfzeile;
      Uebergabe(ordner, auftrag, dateien = []);
    }
    const e = pruefer.pruefe(auftrag, null);
    const text = dekodierer.decode(e.protokoll).split("\r\n").join("\n");
    const status = { keineFehler: "0", fehlerGefunden: "1" }[e.ausgang] || "2";
    const stdout = status === "2" ? "" : text;
    if (stdout !== fs.readFileSync(path.join(ordner, "erwartet.stdout"), "utf8")) {
      fehler.push("Protokoll:\n" + stdout);
    }
    if (status !== exit) fehler.push(`Status ${status} statt ${exit}`);
    const stderr = Lies(path.join(ordner, "erwartet.stderr"));
    if (stderr !== null && status === "2" && e.meldung + "\n" !== stderr.toString("utf8")) {
      fehler.push("Meldung: " + e.meldung);
    }
    const datei = Lies(path.join(ordner, "erwartet.datei"));
    if (datei !== null && !datei.equals(Buffer.from(e.protokoll))) fehler.push("gespeicherte Datei");
    if (cli !== null) {
      const bericht = pruefer.bericht();
      const nativ = NativerBericht(ordner, argumente);
      if (nativ.bericht === null || bericht === null) {
        fehler.push("kein Bericht");
      } else {
        const seite = Buffer.from(bericht).toString("utf8");
        if (!seite.endsWith("}\n")) fehler.push("Bericht endet nicht mit einer Zeile");
        if (JSON.parse(seite).programm.name !== "velaskanter-web") fehler.push("Programmname");
        if (Vergleichbar(seite) !== Vergleichbar(nativ.bericht)) {
          fehler.push("Bericht:\n" + Vergleichbar(seite));
        }
      }
      if (e.hinweise !== nativ.hinweise) fehler.push("Hinweise: " + e.hinweise);
      if (nativ.hinweise !== "") mitHinweisen++;
    }
    // The photos and other documents are listed by name; the check never reads them.
    for (const griff of gelesen) {
      if (/\.(jpe?g|tiff?|pdf)$/i.test(dateien[griff])) fehler.push("gelesen: " + dateien[griff]);
    }
    if (fehler.length) {
      fehlgeschlagen++;
      console.log(`FEHLER ${name}: ${fehler.join("\n")}`);
    } else {
      bestanden++;
    }
  }
  // A file named inside a document directory is looked up among the names handed over for it,
  // which are kept in listing order (a to z folded to A to Z, equal ones by their bytes): every
  // name handed over is found, whatever its neighbours; a spelling that differs in case, a
  // shorter or longer one and a hidden name are not. The module says "not handed over" for a
  // name it found and "cannot be opened" for one it did not (as a catalogue, hence ".csv").
  // The names go over as the list a test would give and as the bytes the page collects.
  {
    const besondere = ["NW_2023_0001_a.csv", "nw_2023_0001_A.csv", "NW_2023_0001_A.csv",
                       "nw_2023_0001_b.csv", "_unten.csv", "Z.csv", "a.csv", "ab.csv", "AB.csv",
                       "x.csv.csv", "y.csv", "\u00c4.csv", "[1].csv", "~.csv"];
    const fuellung = [];
    for (let i = 0; i < 3000; i++) {
      fuellung.push(`${i % 2 ? "nw" : "NW"}_2023_${String(i % 97).padStart(4, "0")}_${i}.csv`);
    }
    // Handed over out of order, as a folder picker may list them.
    const namen = [...fuellung.slice(1500), ...besondere, ...fuellung.slice(0, 1500),
                   ".versteckt.csv"];
    const faelle = [...besondere.map((n) => [n, true]), [fuellung[0], true], [fuellung[2999], true],
                    [fuellung[1777], true], ["nw_2023_0001_B.csv", false], ["A.csv", false],
                    ["abc.csv", false], ["x.csv", false], ["y.csv.csv", false], ["Z.CSV", false],
                    ["\u00e4.csv", false], [".versteckt.csv", false], ["NW_2023_0001_.csv", false]];
    const sammlung = new Namensammlung();
    for (const name of namen) sammlung.fuege(name);
    const falsch = [];
    for (const [form, uebergeben] of [["Liste", namen], ["Bytes", sammlung.entnimm()]]) {
      for (const [name, da] of faelle) {
        const e = pruefer.pruefe({ felder: { stellenkatalog: "Fotos/" + name }, dateien: [],
                                   verzeichnisse: [{ pfad: "Fotos", namen: uebergeben }] }, null);
        const gefunden = e.meldung.endsWith("ihr Inhalt wurde nicht übergeben");
        const fehlt = e.meldung.endsWith("Datei lässt sich nicht öffnen");
        if (gefunden !== da || fehlt === da) falsch.push(`${form} ${name}: ${e.meldung}`);
      }
    }
    if (falsch.length) {
      fehlgeschlagen++;
      console.log("FEHLER Namen im Verzeichnis:\n" + falsch.join("\n"));
    } else {
      bestanden++;
    }
  }
  // A list larger than the pieces the page reads it in (4 MiB), with a fault in its last row:
  // the module must see the same bytes as the command line.
  if (cli !== null) {
    const ordner = fs.mkdtempSync(path.join(os.tmpdir(), "vk-gross-"));
    try {
      const zeilen = ["Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;" +
                      "RestBefund;Rechts;RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;" +
                      "Sichtbar;Zeichnung;Kommentar;Bearbeiter;Datum"];
      for (let i = 1; i <= 40000; i++) {
        zeilen.push(`NW 2023/1047;${i};;Pfostengrube;;R\xF6mische Kaiserzeit;;;352410,2;352411,6;` +
                    `5712340,5;5712341,7;54,20;53,85;Planum 1;;gut;${i}-1;;Anna Schmidt;` +
                    (i === 40000 ? "31.02.2023" : "12.06.2023"));
      }
      fs.writeFileSync(path.join(ordner, "Stellenkatalog.csv"),
                       Buffer.from(zeilen.join("\r\n") + "\r\n", "latin1"));
      const argumente = ["--heute", "15.12.2026", "--stellenkatalog", "Stellenkatalog.csv"];
      const nativ = spawnSync(cli, argumente, { cwd: ordner, maxBuffer: 1 << 30 });
      const auftrag = Auftrag(argumente);
      dateien = [];
      Uebergabe(ordner, auftrag, dateien);
      const e = pruefer.pruefe(auftrag, null);
      const text = dekodierer.decode(e.protokoll).split("\r\n").join("\n");
      if (fs.statSync(dateien[0]).size > 4 << 20 && nativ.status === 1 &&
          text === nativ.stdout.toString("utf8")) {
        bestanden++;
      } else {
        fehlgeschlagen++;
        console.log("FEHLER große Liste: " + text.slice(0, 500));
      }
    } finally {
      fs.rmSync(ordner, { recursive: true, force: true });
    }
  }
  console.log(`Golden-Fälle durch das Prüfmodul der Seite (${uebersprungen} nur für die Kommandozeile):`);
  if (cli !== null) {
    console.log(`Berichte und Hinweise mit der Kommandozeile verglichen (${mitHinweisen} Fälle mit Hinweisen)`);
  }
  console.log(`kern: ${bestanden} passed, ${fehlgeschlagen} failed`);
  process.exitCode = fehlgeschlagen === 0 && bestanden > 0 ? 0 : 1;
});
