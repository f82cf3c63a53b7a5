// The page in headless Chromium, served from 127.0.0.1: the examples chosen through the page's
// own pickers give the protocol and the saved file of the command line; nothing is requested
// after the page has loaded and the policy refuses any connection; a folder of many photos
// is listed by name only; keyboard and labels; the single-file page opened from disk.
// Usage: node --test tests/web/seite_test.js   (VK_WEB: build/web, VK_CLI: native CLI,
//        VK_FOTOS: photos in the folder, 20,000 unless given)
"use strict";
const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { test, before, after } = require("node:test");
const { WURZEL, Server, Browser, Nativ, LegeOrdnerAb, RendererSpitze, Vergleichbar } =
  require("./hilfen");

const WEB = path.resolve(process.env.VK_WEB || path.join(WURZEL, "build/web"));
const CLI = path.resolve(process.env.VK_CLI || path.join(WURZEL, "build/dev/bin/velaskanter-cli"));
// Photos in the folder listed by name: CI takes fewer (each costs the test driver about a
// millisecond to hand over); VK_FOTOS=100000 gives the full size.
const FOTOS = Number(process.env.VK_FOTOS || 20000);

// Option of the command line -> the picker of the page's row.
const WAHL = {
  "--stellenkatalog": "StellendateiWahl", "--fotoliste": "FotodateiWahl",
  "--fotoverzeichnis": "FotoverzWahl", "--funddaten": "FunddatWahl",
  "--fundabbildungen": "FundfotodateiWahl", "--fundabbildungsverzeichnis": "FundFotoverzWahl",
  "--zeichenblaetter": "ZblListeWahl", "--zeichenblattverzeichnis": "ZblverzWahl",
  "--stellenkarten": "StelkartListeWahl", "--stellenkartenverzeichnis": "StkrtverzWahl",
};

let server;
let browser;

before(async () => {
  server = await Server(WEB);
  browser = await Browser();
});

after(async () => {
  await browser.close();
  await server.schliesse();
});

function Argumente(ordner) {
  return fs.readFileSync(path.join(ordner, "args"), "utf8").split("\n").filter((a) => a !== "");
}

// Opens the page and waits until its check module is ready; records every request after that.
async function OeffneSeite(adresse, mitBrowser = browser) {
  const kontext = await mitBrowser.newContext({ acceptDownloads: true });
  const seite = await kontext.newPage();
  const fehler = [];
  seite.on("pageerror", (e) => fehler.push(e.message));
  await seite.goto(adresse);
  await seite.waitForSelector('html[data-bereit="ja"]', { timeout: 30000 });
  const anfragen = [];
  kontext.on("request", (a) => {
    if (!/^(blob|data):/.test(a.url())) anfragen.push(a.url());
  });
  return { kontext, seite, anfragen, fehler };
}

// Chooses the inputs of the arguments through the page's pickers, as a user would.
async function Waehle(seite, ordner, argumente) {
  for (let i = 0; i < argumente.length; i++) {
    if (WAHL[argumente[i]]) {
      await seite.setInputFiles(`#${WAHL[argumente[i]]}Datei`, path.join(ordner, argumente[++i]),
                                { timeout: 600000 });
    } else if (argumente[i] === "--begriffe") {
      await seite.check(`input[name="ListenWahl"][value="${argumente[++i] === "zor" ? "zor" : "richtlinien-2011"}"]`);
    } else if (argumente[i] === "--heute") {
      i++;
    }
  }
}

// Presses "Prüfen" and waits for the end of the check; returns the protocol shown.
async function Pruefe(seite) {
  await seite.click("#PruefenSchalter");
  await seite.waitForFunction(() => !document.body.hasAttribute("aria-busy") &&
                                    !document.getElementById("PruefenSchalter").disabled,
                              null, { timeout: 600000 });
  return seite.$eval("#PruefErgebnis", (e) => e.textContent);
}

async function Download(seite, knopf = "#SpeichernSchalter") {
  const [download] = await Promise.all([seite.waitForEvent("download"), seite.click(knopf)]);
  return fs.readFileSync(await download.path());
}

for (const beispiel of ["fehlerhaft", "fehlerfrei"]) {
  test(`Beispiel ${beispiel} über die Auswahlknöpfe: Protokoll und Download wie die Kommandozeile`,
       { timeout: 180000 }, async () => {
    const ordner = path.join(WURZEL, "examples", beispiel);
    const argumente = Argumente(ordner);
    const nativ = Nativ(CLI, ordner, argumente);
    const heute = argumente[argumente.indexOf("--heute") + 1];
    const { kontext, seite, anfragen, fehler } = await OeffneSeite(`${server.url}index.html?heute=${heute}`);
    await Waehle(seite, ordner, argumente);
    assert.strictEqual(await seite.inputValue("#FotoVerzEdit"), "Fotos");
    const protokoll = await Pruefe(seite);
    assert.strictEqual(protokoll, nativ.stdout);
    assert.ok(nativ.datei.length > 0);
    assert.ok((await Download(seite)).equals(nativ.datei), "Download gleich --protokoll");
    const bericht = (await Download(seite, "#BerichtSchalter")).toString("utf8");
    assert.strictEqual(JSON.parse(bericht).programm.name, "velaskanter-web");
    assert.strictEqual(Vergleichbar(bericht), Vergleichbar(nativ.bericht), "Bericht wie --bericht");
    assert.ok(await seite.isHidden("#HinweisZeile"), "keine Hinweise");
    if (beispiel === "fehlerhaft") {
      await seite.screenshot({ path: path.join(WEB, "bildschirmfoto.png"), fullPage: true });
    }
    assert.deepStrictEqual(anfragen, [], "keine Anfrage nach dem Laden");
    assert.deepStrictEqual(fehler, []);
    await kontext.close();
  });
}

test("Kodierungshinweise in der Zeile über dem Protokoll, nicht darin; Leeren nimmt sie weg",
     { timeout: 120000 }, async () => {
  const ordner = path.join(WURZEL, "tests/golden/faelle/hinweis_utf8_bom_und_zeilenenden");
  const argumente = Argumente(ordner);
  const nativ = Nativ(CLI, ordner, argumente);
  const hinweise = nativ.stderr.split("\n").filter((z) => z.startsWith("Hinweis zu "));
  assert.ok(hinweise.length > 0);
  const { kontext, seite } = await OeffneSeite(`${server.url}?heute=15.12.2026`);
  await Waehle(seite, ordner, argumente);
  assert.strictEqual(await Pruefe(seite), nativ.stdout);
  assert.ok(await seite.isVisible("#HinweisZeile"));
  assert.strictEqual(await seite.textContent("#HinweisZeile"), hinweise.join("\n"));
  assert.ok((await Download(seite)).equals(nativ.datei));
  await seite.click("#LeerenSchalter");
  assert.ok(await seite.isHidden("#HinweisZeile"));
  assert.ok(await seite.isDisabled("#BerichtSchalter"));
  await kontext.close();
});

test("Abgelehnte Prüfung: die Meldung der Kommandozeile im Meldungsfenster, kein Protokoll",
     { timeout: 120000 }, async () => {
  const { kontext, seite } = await OeffneSeite(server.url);
  const ordner = path.join(WURZEL, "examples", "fehlerhaft");
  await seite.setInputFiles("#ZblListeWahlDatei", path.join(ordner, "Zeichenblaetter.csv"));
  await seite.click("#PruefenSchalter");
  await seite.waitForSelector("#MeldungsForm[open]");
  const nativ = Nativ(CLI, ordner, ["--zeichenblaetter", "Zeichenblaetter.csv"]);
  assert.strictEqual(nativ.status, 2);
  assert.strictEqual(await seite.$eval("#MeldungsText", (e) => e.textContent) + "\n", nativ.stderr);
  assert.strictEqual(await seite.$eval("#PruefErgebnis", (e) => e.textContent), "");
  assert.ok(await seite.isDisabled("#SpeichernSchalter"));
  await seite.keyboard.press("Enter");
  await seite.waitForFunction(() => !document.getElementById("MeldungsForm").open);
  await kontext.close();
});

test("Die Richtlinie der Seite verbietet jede Verbindung, auch im Prüf-Worker",
     { timeout: 120000 }, async () => {
  const { kontext, seite, anfragen } = await OeffneSeite(server.url);
  const seiteDarf = await seite.evaluate(() => fetch("/index.html").then(() => true, () => false));
  assert.strictEqual(seiteDarf, false);
  const workerDarf = await seite.evaluate(() => new Promise((fertig) => {
    const code = 'fetch("' + location.origin + '/index.html").then(() => postMessage(true), ' +
                 "() => postMessage(false));";
    const w = new Worker(URL.createObjectURL(new Blob([code], { type: "text/javascript" })));
    w.onmessage = (e) => fertig(e.data);
  }));
  assert.strictEqual(workerDarf, false);
  assert.deepStrictEqual(anfragen, []);
  await kontext.close();
});

test(`${FOTOS.toLocaleString("de-DE")} leere Fotodateien: nur die Namen, ohne Lesen; keine zweite Prüfung während einer`,
     { timeout: 900000 }, async () => {
  const ordner = fs.mkdtempSync(path.join(os.tmpdir(), "vk-fotos-"));
  try {
    const fotos = path.join(ordner, "Fotos");
    fs.mkdirSync(fotos);
    for (let i = 1; i <= FOTOS; i++) {
      const stelle = String(1 + (i % 9)).padStart(4, "0");
      const nummer = String(i).padStart(6, "0");
      fs.writeFileSync(path.join(fotos, `NW_2023_1047_${stelle}_${nummer}.jpg`), "");
    }
    const beispiel = path.join(WURZEL, "examples", "fehlerhaft");
    fs.copyFileSync(path.join(beispiel, "Fotoliste.csv"), path.join(ordner, "Fotoliste.csv"));
    const argumente = ["--heute", "15.12.2026", "--fotoliste", "Fotoliste.csv",
                       "--fotoverzeichnis", "Fotos"];
    const nativ = Nativ(CLI, ordner, argumente, false);
    // A browser of its own: it holds all those file references until it ends.
    const eigener = await Browser();
    const { seite, anfragen } = await OeffneSeite(`${server.url}?heute=15.12.2026`, eigener);
    const vorher = RendererSpitze();
    await Waehle(seite, ordner, argumente);
    // While it runs, "Prüfen" is disabled and a second press starts nothing. Both presses in
    // one turn of the page: the check may end before a further round trip from here.
    const gesperrt = await seite.evaluate(() => {
      window.vkPruefauftraege = 0;
      const senden = Worker.prototype.postMessage;
      Worker.prototype.postMessage = function (nachricht, ...weiter) {
        if (nachricht && nachricht.art === "pruefe") window.vkPruefauftraege++;
        return senden.call(this, nachricht, ...weiter);
      };
      const knopf = document.getElementById("PruefenSchalter");
      knopf.click();
      const aus = knopf.disabled;
      knopf.disabled = false;
      knopf.click();
      knopf.disabled = true;
      return aus;
    });
    assert.ok(gesperrt);
    await seite.waitForFunction(() => !document.body.hasAttribute("aria-busy"), null,
                                { timeout: 600000 });
    assert.strictEqual(await seite.evaluate(() => window.vkPruefauftraege), 1);
    const protokoll = await seite.$eval("#PruefErgebnis", (e) => e.textContent);
    assert.strictEqual(protokoll, nativ.stdout);
    assert.ok((await Download(seite)).equals(nativ.datei));
    const spitze = RendererSpitze();
    console.log(`Renderer-Spitze: vorher ${(vorher / 1e6).toFixed(0)} MB, nachher ${(spitze / 1e6).toFixed(0)} MB; ` +
                `Prüfung ${await seite.getAttribute("html", "data-dauer")} ms`);
    // Reading the files would cost far more; names and the protocol fit in a few hundred MB.
    assert.ok(spitze < 600e6, `Renderer-Spitze ${spitze}`);
    assert.deepStrictEqual(anfragen, []);
    await eigener.close();
  } finally {
    fs.rmSync(ordner, { recursive: true, force: true });
  }
});

test("Tastatur: die Zeilen, dann Begriffslisten, CSV-Einstellungen, Ergebnis und Knöpfe; " +
     "jedes Bedienelement hat einen Namen", { timeout: 120000 }, async () => {
  const { kontext, seite } = await OeffneSeite(server.url);
  await seite.focus("#StellenDateiEdit");
  const reihenfolge = ["StellenDateiEdit"];
  for (let i = 0; i < 26; i++) {
    await seite.keyboard.press("Tab");
    reihenfolge.push(await seite.evaluate(() => document.activeElement.id ||
                                                document.activeElement.name));
  }
  assert.deepStrictEqual(reihenfolge.slice(0, 4),
                         ["StellenDateiEdit", "StellendateiWahl", "FotodateiEdit", "FotodateiWahl"]);
  assert.deepStrictEqual(reihenfolge.slice(19),
                         ["StkrtverzWahl", "ListenWahl", "EigeneListenSchalter", "CSVSchalter",
                          "PruefErgebnis", "InfoSchalter", "PruefenSchalter", "LeerenSchalter"]);
  const ohneNamen = await seite.evaluate(() => Array.from(
    document.querySelectorAll("main button, main input:not([type=file]), main pre"))
    .filter((e) => !e.hidden && !(e.labels && e.labels.length) && !e.getAttribute("aria-label") &&
                   !e.getAttribute("aria-labelledby") && !e.textContent.trim() &&
                   !e.closest("label"))
    .map((e) => e.id));
  assert.deepStrictEqual(ohneNamen, []);
  // The CSV dialog: Escape leaves the parameters; "Andere:" with ";" opens as "Semikolon".
  await seite.focus("#CSVSchalter");
  await seite.keyboard.press("Enter");
  await seite.waitForSelector("#CSVForm[open]");
  assert.ok(await seite.isChecked('input[name="FieldSeparation"][value="semikolon"]'));
  assert.ok(await seite.isChecked('input[name="FieldDelimiter"][value="anfuehrungszeichen"]'));
  assert.ok(await seite.isChecked('input[name="DelimitFieldSelection"][value="textfelder"]'));
  assert.ok(await seite.isChecked("#FieldNamesFirstCheck"));
  await seite.check('input[name="FieldSeparation"][value="tab"]');
  await seite.keyboard.press("Escape");
  await seite.waitForFunction(() => !document.getElementById("CSVForm").open);
  await seite.click("#CSVSchalter");
  assert.ok(await seite.isChecked('input[name="FieldSeparation"][value="semikolon"]'));
  await seite.check('input[name="FieldSeparation"][value="andere"]');
  assert.strictEqual(await seite.evaluate(() => document.activeElement.id), "AnderesTrennzeichen");
  await seite.keyboard.type(";");
  await seite.check('input[name="FieldDelimiter"][value="keine"]');
  await seite.click("#OKSchalter");
  await seite.click("#CSVSchalter");
  assert.ok(await seite.isChecked('input[name="FieldSeparation"][value="semikolon"]'));
  assert.ok(await seite.isChecked('input[name="FieldDelimiter"][value="keine"]'));
  assert.ok(await seite.isChecked('input[name="DelimitFieldSelection"][value="alle"]'));
  await seite.click("#CSVAbbruchSchalter");
  await kontext.close();
});

test("velaskanter.html als eine Datei vom Datenträger geöffnet prüft wie die Kommandozeile",
     { timeout: 180000 }, async () => {
  const ordner = path.join(WURZEL, "examples", "fehlerhaft");
  const argumente = Argumente(ordner);
  const nativ = Nativ(CLI, ordner, argumente);
  const adresse = "file://" + path.join(WEB, "velaskanter.html") + "?heute=15.12.2026";
  const { kontext, seite, anfragen, fehler } = await OeffneSeite(adresse);
  await Waehle(seite, ordner, argumente);
  assert.strictEqual(await Pruefe(seite), nativ.stdout);
  assert.ok((await Download(seite)).equals(nativ.datei));
  assert.deepStrictEqual(anfragen.filter((a) => !a.startsWith("file:")), []);
  assert.deepStrictEqual(fehler, []);
  await kontext.close();
});

// The folder as the page's drop handler sees it: directory entries with their files; images
// and PDFs are empty (the page never reads them), every other file carries its bytes.
function Baum(ordner, name) {
  return {
    name, verz: true,
    eintraege: fs.readdirSync(ordner, { withFileTypes: true }).map((e) => (e.isDirectory()
      ? Baum(path.join(ordner, e.name), e.name)
      : { name: e.name, verz: false,
          inhalt: /\.(jpe?g|tiff?|pdf|png)$/i.test(e.name)
            ? "" : fs.readFileSync(path.join(ordner, e.name)).toString("base64") })),
  };
}

// A delivery as written, and one whose lists use "," and have no header row (the page's CSV
// settings must follow them for the check).
for (const [fall, quelle, zeilenErwartet] of [
  ["Beispiel", path.join(WURZEL, "examples", "fehlerhaft"), {
    StellenDateiEdit: "Lieferung/Stellenkatalog.csv", FotoVerzEdit: "Lieferung/Fotos",
    FunddatenEdit: "Lieferung/Funde.csv", FundFotoVerzEdit: "Lieferung/Fundabbildungen",
    StkrtVerzEdit: "Lieferung/Stellenkarten" }],
  ["Komma, keine Kopfzeile",
   path.join(WURZEL, "tests/golden/faelle/ablieferung_komma_ohne_kopfzeile/lieferung"), {
    StellenDateiEdit: "Lieferung/Stellenkatalog.csv", FotoVerzEdit: "Lieferung/Fotos",
    FunddatenEdit: "", FundFotoVerzEdit: "", StkrtVerzEdit: "" }],
]) {
  test(`Abgelegter Ablieferungsordner (${fall}): nach Inhalt erkannt wie von der Kommandozeile, ` +
       "die Felder gefüllt, die Prüfung gleicht ihr", { timeout: 180000 }, async () => {
    const eltern = fs.mkdtempSync(path.join(os.tmpdir(), "vk-ablage-"));
    try {
      fs.cpSync(quelle, path.join(eltern, "Lieferung"), { recursive: true });
      const nativ = Nativ(CLI, eltern, ["--heute", "15.12.2026", "--ablieferung", "Lieferung"],
                          false);
      const { kontext, seite, anfragen, fehler } = await OeffneSeite(`${server.url}?heute=15.12.2026`);
      await seite.evaluate((baum) => {
        const eintrag = (k) => (k.verz
          ? { name: k.name, isFile: false, isDirectory: true,
              createReader() {
                let gelesen = false;
                return { readEntries(fertig) {
                  const teil = gelesen ? [] : k.eintraege.map(eintrag);
                  gelesen = true;
                  setTimeout(() => fertig(teil), 0);
                } };
              } }
          : { name: k.name, isFile: true, isDirectory: false,
              file(fertig) {
                fertig(new File([Uint8Array.from(atob(k.inhalt), (c) => c.charCodeAt(0))], k.name));
              } });
        return window.VelaskanterAblage.Ablegen(eintrag(baum));
      }, Baum(path.join(eltern, "Lieferung"), "Lieferung"));
      const felder = {};
      for (const id of Object.keys(zeilenErwartet)) felder[id] = await seite.inputValue(`#${id}`);
      assert.deepStrictEqual(felder, zeilenErwartet);
      const bericht = (await seite.textContent("#AblieferungsBericht")).split("\n");
      const konto = nativ.stderr.split("\n").filter((z) => z !== "");
      assert.deepStrictEqual(bericht.slice(0, -1), konto, "Bericht wie die Kommandozeile");
      assert.strictEqual(bericht[bericht.length - 1], "Geprüft wird erst mit „Prüfen“.");
      assert.strictEqual(await Pruefe(seite), nativ.stdout);
      assert.deepStrictEqual(anfragen, []);
      assert.deepStrictEqual(fehler, []);
      await seite.click("#LeerenSchalter");
      assert.ok(await seite.isHidden("#AblieferungsBericht"));
      await kontext.close();
    } finally {
      fs.rmSync(eltern, { recursive: true, force: true });
    }
  });
}

// A real folder dropped through the browser's own drag and drop (the way a file manager drops
// one), with more photos than the browser hands over in one portion of directory entries.
test("Echter Ordner per Ziehen und Ablegen: alle Fotos in Portionen gelesen, Prüfung wie die " +
     "Kommandozeile", { timeout: 180000 }, async () => {
  const eltern = fs.mkdtempSync(path.join(os.tmpdir(), "vk-ziehen-"));
  try {
    const lieferung = path.join(eltern, "Lieferung");
    fs.cpSync(path.join(WURZEL, "examples", "fehlerhaft"), lieferung, { recursive: true });
    // Photos whose names follow no rule of the photo list.
    for (let i = 1; i <= 250; i++) {
      fs.writeFileSync(path.join(lieferung, "Fotos", `Zusatz_${String(i).padStart(3, "0")}.jpg`), "");
    }
    const nativ = Nativ(CLI, eltern, ["--heute", "15.12.2026", "--ablieferung", "Lieferung"], false);
    const { kontext, seite, anfragen, fehler } = await OeffneSeite(`${server.url}?heute=15.12.2026`);
    await LegeOrdnerAb(seite, lieferung, 60000);
    const bericht = (await seite.textContent("#AblieferungsBericht")).split("\n");
    assert.deepStrictEqual(bericht.slice(0, -1), nativ.stderr.split("\n").filter((z) => z !== ""));
    assert.strictEqual(await seite.inputValue("#FotoVerzEdit"), "Lieferung/Fotos");
    assert.ok(bericht.some((z) => z.includes("(7 Dateinamen von Fotos, 250 weitere Dateien)")),
              "alle Portionen der Einträge");
    assert.strictEqual(await Pruefe(seite), nativ.stdout);
    assert.deepStrictEqual(anfragen, []);
    assert.deepStrictEqual(fehler, []);
    await kontext.close();
  } finally {
    fs.rmSync(eltern, { recursive: true, force: true });
  }
});
