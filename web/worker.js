// The worker's side of the engine: runs the library's functions on messages
// from the page, so that a long command never freezes the page.
// Message in: {id, call, args}; message out: {id, result} or {id, error}.
if (typeof WorkerGlobalScope !== "undefined" && self instanceof WorkerGlobalScope) {
  const ready = SifryModule();
  self.onmessage = (event) => {
    const { id, call, args } = event.data;
    ready.then(
      (library) => {
        try {
          self.postMessage({ id, result: library[call](...args) });
        } catch (error) {
          self.postMessage({ id, error: String(error) });
        }
      },
      (error) => self.postMessage({ id, error: String(error) }),
    );
  };
}
