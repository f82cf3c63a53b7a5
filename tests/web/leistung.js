// Times the check of a generated documentation (bench/erzeuge_dokumentation) three ways: the
// native command line, the command line under node, and the page in headless Chromium (the
// check inside the worker, as the page measures it), and takes the tab's peak memory. The page
// must give the native protocol; with --grenzen the browser's check must stay within 3x the
// native time and the tab within 3x the bytes of the lists. The tab's memory is given as its
// peak resident size and as its private memory after the check (what the browser's task manager
// shows; the resident size also counts the browser's own code), and as the lowest private memory
// in the 30 s after it.
// Usage: node tests/web/leistung.js DOKUMENTATION [--grenzen] [--nur-fotos | --nur-listen]
//                                   [--ablegen]
//        --nur-fotos: of the four document directories only the photos; --nur-listen: none;
//        --ablegen: the folder dropped on the page (the browser's drag and drop) instead of
//        every file and folder chosen through its row; the page recognises what it holds, and
//        its protocol must be the one of the command line with --ablieferung
//        (VK_CLI: native velaskanter-cli, VK_WEB: build/web)
"use strict";
const fs = require("fs");
const path = require("path");
const { spawnSync } = require("child_process");
const { WURZEL, Server, Browser, LegeOrdnerAb, RendererSpitze, RendererPrivat } = require("./hilfen");

const ordner = path.resolve(process.argv[2]);
const grenzen = process.argv.includes("--grenzen");
const nurFotos = process.argv.includes("--nur-fotos");
const ablegen = process.argv.includes("--ablegen");
const WEB = path.resolve(process.env.VK_WEB || path.join(WURZEL, "build/web"));
const CLI = path.resolve(process.env.VK_CLI || path.join(WURZEL, "build/release/bin/velaskanter-cli"));

const LISTEN = [["--stellenkatalog", "Stellenkatalog.csv", "StellendateiWahl"],
                ["--fotoliste", "Fotoliste.csv", "FotodateiWahl"],
                ["--funddaten", "Funde.csv", "FunddatWahl"],
                ["--fundabbildungen", "Fundabbildungen.csv", "FundfotodateiWahl"],
                ["--zeichenblaetter", "Zeichenblaetter.csv", "ZblListeWahl"],
                ["--stellenkarten", "Stellenkarten.csv", "StelkartListeWahl"]];
const VERZEICHNISSE = [["--fotoverzeichnis", "Fotos", "FotoverzWahl"],
                       ["--fundabbildungsverzeichnis", "Fundabbildungen", "FundFotoverzWahl"],
                       ["--zeichenblattverzeichnis", "Zeichenblaetter", "ZblverzWahl"],
                       ["--stellenkartenverzeichnis", "Stellenkarten", "StkrtverzWahl"]];
const verzeichnisse = process.argv.includes("--nur-listen") ? []
  : nurFotos ? VERZEICHNISSE.slice(0, 1) : VERZEICHNISSE;
const eingaben = [...LISTEN, ...verzeichnisse];
const argumente = [...eingaben.flatMap(([option, name]) => [option, name]), "--heute", "01.01.2024"];

// Best wall time (s) of runs, and the standard output of the last.
function Zeit(befehl, args, laeufe) {
  let beste = Infinity;
  let ausgabe = null;
  for (let i = 0; i < laeufe; i++) {
    const anfang = process.hrtime.bigint();
    const lauf = spawnSync(befehl, args, { cwd: ordner, maxBuffer: 1 << 30 });
    beste = Math.min(beste, Number(process.hrtime.bigint() - anfang) / 1e9);
    ausgabe = lauf.stdout.toString("utf8");
  }
  return { beste, ausgabe };
}

async function Seite(nativAusgabe) {
  const server = await Server(WEB);
  const browser = await Browser();
  try {
    const seite = await browser.newPage();
    await seite.goto(`${server.url}?heute=01.01.2024`);
    await seite.waitForSelector('html[data-bereit="ja"]', { timeout: 60000 });
    const leer = RendererSpitze();
    const anfangWahl = Date.now();
    if (ablegen) {
      await LegeOrdnerAb(seite, ordner, 1800000);
    } else {
      for (const [, name, wahl] of eingaben) {
        await seite.setInputFiles(`#${wahl}Datei`, path.join(ordner, name), { timeout: 1800000 });
      }
    }
    const wahl = (Date.now() - anfangWahl) / 1000;
    const anfang = Date.now();
    await seite.click("#PruefenSchalter");
    await seite.waitForFunction(() => !document.body.hasAttribute("aria-busy"), null,
                                { timeout: 1800000, polling: 100 });
    const gesamt = (Date.now() - anfang) / 1000;
    const dauer = Number(await seite.getAttribute("html", "data-dauer")) / 1000;
    const gleich = await seite.$eval("#PruefErgebnis", (e, erwartet) => e.textContent === erwartet,
                                     nativAusgabe);
    const privat = RendererPrivat();
    // The browser collects the garbage of a check (the read pieces of the lists, the entries a
    // dropped folder was listed with) only once the tab has been idle for a while: the lowest
    // private memory in the 30 s after the check is what the task manager then shows.
    let inRuhe = privat;
    for (let s = 0; s < 30; s++) {
      await new Promise((weiter) => setTimeout(weiter, 1000));
      inRuhe = Math.min(inRuhe, RendererPrivat());
    }
    return { wahl, gesamt, dauer, gleich, leer, spitze: RendererSpitze(), privat, inRuhe };
  } finally {
    await browser.close();
    await server.schliesse();
  }
}

(async () => {
  const listenBytes = LISTEN.reduce((s, [, name]) => s + fs.statSync(path.join(ordner, name)).size, 0);
  const zeilen = LISTEN.reduce((s, [, name]) =>
    s + fs.readFileSync(path.join(ordner, name)).toString("latin1").split("\r\n").length - 1, 0);
  const namen = verzeichnisse.reduce((s, [, name]) =>
    s + fs.readdirSync(path.join(ordner, name)).length, 0);
  const nativ = Zeit(CLI, argumente, 3);
  const knoten = Zeit("node", [path.join(WEB, "node/velaskanter-cli.js"), ...argumente], 1);
  // A dropped folder is checked as the command line checks the delivery it recognises in it.
  const erwartet = ablegen
    ? spawnSync(CLI, ["--ablieferung", path.basename(ordner), "--heute", "01.01.2024"],
                { cwd: path.dirname(ordner), maxBuffer: 1 << 30 }).stdout.toString("utf8")
    : nativ.ausgabe;
  const seite = await Seite(erwartet);
  const mb = (b) => (b / 1e6).toFixed(1) + " MB";
  console.log(`Dokumentation: ${zeilen} Listenzeilen, ${mb(listenBytes)} Listen, ${namen} Dateinamen, ` +
              `${nativ.ausgabe.split("\n").length - 1} Protokollzeilen`);
  console.log(`nativ:   ${nativ.beste.toFixed(2)} s`);
  console.log(`node:    ${knoten.beste.toFixed(2)} s (${(knoten.beste / nativ.beste).toFixed(2)}x)` +
              (knoten.ausgabe === nativ.ausgabe ? "" : " ABWEICHENDES PROTOKOLL"));
  console.log(`Browser: Prüfung ${seite.dauer.toFixed(2)} s (${(seite.dauer / nativ.beste).toFixed(2)}x), ` +
              `bis zur Anzeige ${seite.gesamt.toFixed(2)} s, ` +
              `${ablegen ? "Ablegen" : "Auswahl"} ${seite.wahl.toFixed(1)} s` +
              (seite.gleich ? "" : " ABWEICHENDES PROTOKOLL"));
  console.log(`Tab-Speicher: Spitze ${mb(seite.spitze)} (${(seite.spitze / listenBytes).toFixed(2)}x die Listen), ` +
              `leere Seite ${mb(seite.leer)}; privat nach der Prüfung ${mb(seite.privat)} ` +
              `(${(seite.privat / listenBytes).toFixed(2)}x), in den 30 s danach bis ` +
              `${mb(seite.inRuhe)} (${(seite.inRuhe / listenBytes).toFixed(2)}x)`);
  let ok = seite.gleich && knoten.ausgabe === nativ.ausgabe;
  if (grenzen) {
    ok = ok && seite.dauer <= 3 * nativ.beste && seite.spitze <= 3 * listenBytes;
  }
  console.log(ok ? "Leistung: 1 passed, 0 failed" : "Leistung: 0 passed, 1 failed");
  process.exitCode = ok ? 0 : 1;
})();
