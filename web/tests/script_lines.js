// SPDX-License-Identifier: GPL-3.0-or-later
// calc-script's lines as the page's tests read and write them.
'use strict';

// calc-script's own quoting of a text.
function quote(text) {
  const out = [];
  const ascii = (s) => out.push(...Buffer.from(s, 'latin1'));
  ascii('"');
  for (const byte of Buffer.from(text, 'utf8')) {
    const c = String.fromCharCode(byte);
    if (c === '"' || c === '\\') ascii('\\' + c);
    else if (c === '\t') ascii('\\t');
    else if (c === '\n') ascii('\\n');
    else if (c === '\r') ascii('\\r');
    else if (byte < 32) ascii('\\x' + byte.toString(16).padStart(2, '0'));
    else out.push(byte);
  }
  ascii('"');
  return Buffer.from(out).toString('utf8');
}

// A line's command and words, the quoted one unquoted.
function parse(line) {
  const match = line.match(/^(\S+)(?:\s+(.*))?$/);
  if (!match) return null;
  const rest = match[2] || '';
  const quoted = rest.match(/^(\S+)\s+"((?:[^"\\]|\\.)*)"\s*$/);
  if (quoted) return { command: match[1], name: quoted[1], text: JSON.parse('"' + quoted[2] + '"') };
  return { command: match[1], words: rest.split(/\s+/).filter(Boolean) };
}

// Every word of a line, each quoted one unquoted: [{text, quoted}].
function words(line) {
  const found = [];
  const pattern = /"((?:[^"\\]|\\.)*)"|(\S+)/g;
  for (let match; (match = pattern.exec(line));)
    found.push(match[1] !== undefined ? { text: JSON.parse('"' + match[1] + '"'), quoted: true }
      : { text: match[2], quoted: false });
  return found;
}

module.exports = { quote, parse, words };
