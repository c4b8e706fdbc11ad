// SPDX-License-Identifier: GPL-3.0-or-later
// Files: a readings file opened from the picker or dropped on the page, its
// bytes as they are (the core tells UTF-8, UTF-16 and Windows-1251 apart,
// as the desktop's reader does); a file saved as a download.

// `open(bytes)` for each file the student picks or drops, where
// `allowed()` says the work in the window may be replaced.
export function watchFiles(open, allowed) {
  const fileInput = document.getElementById('fileInput');
  const openFile = (file) => {
    if (allowed()) file.arrayBuffer().then((buffer) => open(new Uint8Array(buffer)));
  };
  document.getElementById('open').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length) openFile(fileInput.files[0]);
    fileInput.value = '';
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length) openFile(event.dataTransfer.files[0]);
  });
}

export function download(bytes, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv;charset=utf-8' }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
}
