// SPDX-License-Identifier: GPL-3.0-or-later
// Writing into the page only where something changed: a node replaced,
// even by the same text, is made and laid out anew.

// A text written only where it changes, into the text node it has.
export function say(element, text) {
  const node = element.firstChild;
  if (node && node === element.lastChild && node.nodeType === Node.TEXT_NODE) {
    if (node.data !== text) node.data = text;
  } else if (element.textContent !== text) {
    element.textContent = text;
  }
}

// The element's first `count` children of `tag`, made or removed to fit.
export function children(parent, count, tag) {
  while (parent.childElementCount > count) parent.lastElementChild.remove();
  while (parent.childElementCount < count) parent.appendChild(document.createElement(tag));
  return Array.from(parent.children);
}

// A line shown only when it says something.
export function showLine(id, text) {
  const element = document.getElementById(id);
  say(element, text);
  element.hidden = !text;
}
