// Loads the check module's WebAssembly once, while the page loads, and hands its bytes to the
// page. The page itself may make no request (its policy allows none); the worker that runs the
// check is made by the page and inherits that policy.
"use strict";
fetch("velaskanter-kern.wasm")
  .then((antwort) => {
    if (!antwort.ok) throw new Error("velaskanter-kern.wasm: " + antwort.status);
    return antwort.arrayBuffer();
  })
  .then((bytes) => self.postMessage({ art: "modul", modul: bytes }, [bytes]))
  .catch((fehler) => self.postMessage({ art: "fehler", meldung: String(fehler) }));
