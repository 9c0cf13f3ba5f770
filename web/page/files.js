// The data files: the user's own TARVO.DAT or catalog files (picked or
// dropped on the page) in place of the shipped ones, checked for their name
// and size first; and the module's current folder made ready as the page
// was asked (?files=none starts with none but the user's own).

export const LARGEST_FILE = 64 * 1024 * 1024;

// The names of the program's files, as the shipped folder has them; put in
// order when first asked for (a collator takes milliseconds to make, which
// the program's start does not wait for).
let programFiles = [];
let inOrder = false;

export function knownNames() {
  if (!inOrder && programFiles.length) {
    programFiles.sort((a, b) => a.localeCompare(b, 'en', { sensitivity: 'base' }));
    inOrder = true;
  }
  return programFiles;
}

// Splits chosen files into those taken and the notices for those refused.
export function checkFiles(list, names = knownNames()) {
  const taken = [];
  const refused = [];
  for (const f of list) {
    if (names.length && !names.some((n) => n.toUpperCase() === f.name.toUpperCase())) {
      refused.push(`${f.name} is not one of the program's files (${names.join(', ')})`);
    } else if (f.size > LARGEST_FILE) {
      refused.push(`${f.name} is larger than 64 MB`);
    } else {
      taken.push(f);
    }
  }
  return { taken, refused };
}

// Fills the module's current folder before the program starts: the shipped
// files, or none with ?files=none; the user's files replace those of the
// same name, in any letter case.
export function prepareFolder(FS, userFiles, { none = false } = {}) {
  const cwd = FS.cwd();
  const names = FS.readdir(cwd).filter((n) => n !== '.' && n !== '..' && FS.isFile(FS.stat(`${cwd}/${n}`).mode));
  if (!programFiles.length) programFiles = [...names];
  for (const n of names) {
    if (none || userFiles.some((f) => f.name.toUpperCase() === n.toUpperCase())) FS.unlink(`${cwd}/${n}`);
  }
  for (const file of userFiles) FS.writeFile(`${cwd}/${file.name}`, file.bytes);
}

// Wires the "Use your own files…" button, its file input and dropping files
// on the page to use(files): the files as a list of File.
export function fileChooser({ button, input, body }, use) {
  button.addEventListener('click', () => input.click());
  input.addEventListener('change', () => {
    const list = [...input.files];  // the input's list empties when it is reset
    input.value = '';
    use(list);
  });
  window.addEventListener('dragover', (e) => {
    e.preventDefault();
    body.classList.add('dropping');
  });
  window.addEventListener('dragleave', () => body.classList.remove('dropping'));
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    body.classList.remove('dropping');
    use([...e.dataTransfer.files]);
  });
}

// Reads the files' bytes: [{name, bytes}].
export async function readFiles(list) {
  const out = [];
  for (const f of list) out.push({ name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) });
  return out;
}
