// SPDX-License-Identifier: MIT
// The settings form: built from the engine's tables (tables.json), read and
// checked against their ranges, and remembered in the browser.

export const version = '@TOLVANE_SITE_VERSION@';

const storageKey = 'tolvane-settings';

function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === false || value === undefined) continue;
    node.setAttribute(name, value === true ? '' : String(value));
  }
  node.append(...children);
  return node;
}

export { element };

// The settings an entry remembers (the text stored under `tolvane-settings`),
// each value that is still valid; a damaged or missing entry leaves the defaults.
export function storedValues(tables, text) {
  let saved = {};
  try {
    const parsed = JSON.parse(text || '{}');
    if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) saved = parsed;
  } catch {
    saved = {};
  }
  const values = defaults(tables);
  for (const [key, setting] of Object.entries(tables.numbers)) {
    const v = saved[key];
    if (Number.isInteger(v) && v >= setting.low && v <= setting.high) values[key] = v;
  }
  for (const [key, setting] of Object.entries(tables.choices)) {
    const v = saved[key];
    if (Number.isInteger(v) && v >= 0 && v < setting.choices.length) values[key] = v;
  }
  for (const key of Object.keys(tables.switches)) {
    if (typeof saved[key] === 'boolean') values[key] = saved[key];
  }
  if (Number.isInteger(saved.paper) && saved.paper >= 0 && saved.paper < tables.papers.length) values.paper = saved.paper;
  return values;
}

function remembered(tables) {
  return storedValues(tables, localStorage.getItem(storageKey));
}

export function defaults(tables) {
  const values = { paper: 0 };
  for (const [key, setting] of Object.entries(tables.numbers)) values[key] = setting.default;
  for (const [key, setting] of Object.entries(tables.choices)) values[key] = setting.default;
  for (const [key, setting] of Object.entries(tables.switches)) values[key] = setting.default;
  return values;
}

export class SettingsForm {
  constructor(form, tables) {
    this.tables = tables;
    this.form = form;
    const values = remembered(tables);
    const numbers = form.querySelector('#numbers');
    for (const [key, setting] of Object.entries(tables.numbers)) {
      const id = `setting-${key}`;
      const input = element('input', {
        id, name: key, type: 'number', inputmode: 'numeric', min: setting.low, max: setting.high, step: 1,
        required: true, title: setting.explanation, 'aria-describedby': `${id}-error`,
      });
      input.value = String(values[key]);
      // While typing, a value becomes valid quietly; a wrong one is named when the field is left.
      input.addEventListener('input', () => this.valid(key) && this.check(key) && this.save());
      input.addEventListener('change', () => this.check(key));
      numbers.append(element('div', { class: 'field' }, element('label', { for: id, title: setting.explanation }, setting.caption), input,
        element('span', { id: `${id}-error`, class: 'error' })));
    }
    const choices = form.querySelector('#choices');
    for (const [key, setting] of Object.entries(tables.choices)) {
      const group = element('fieldset', { class: 'choice', title: setting.explanation }, element('legend', {}, setting.caption));
      setting.choices.forEach((choice, index) => {
        const input = element('input', { type: 'radio', name: key, value: index, checked: values[key] === index });
        input.addEventListener('change', () => this.save());
        group.append(element('label', { title: choice.explanation || undefined }, input, choice.caption.trim()));
      });
      choices.append(group);
    }
    const paper = element('select', { id: 'setting-paper', name: 'paper', title: tables.paper.explanation },
      ...tables.papers.map((name, index) => element('option', { value: index, selected: values.paper === index }, name)));
    paper.addEventListener('change', () => this.save());
    choices.append(element('div', { class: 'field' }, element('label', { for: 'setting-paper', title: tables.paper.explanation }, tables.paper.caption), paper));
    const switches = form.querySelector('#switches');
    for (const [key, setting] of Object.entries(tables.switches)) {
      const input = element('input', { type: 'checkbox', name: key, checked: values[key] });
      input.addEventListener('change', () => this.save());
      switches.append(element('label', { class: 'switch', title: setting.explanation }, input, setting.caption));
    }
  }

  // True when the number field holds a whole number within its range.
  valid(key) {
    const setting = this.tables.numbers[key];
    const text = this.form.elements[key].value.trim();
    const value = Number(text);
    return /^[0-9]+$/.test(text) && value >= setting.low && value <= setting.high;
  }

  // Shows or clears the error beside a number field; true when the value is valid.
  check(key) {
    const setting = this.tables.numbers[key];
    const input = this.form.elements[key];
    const valid = this.valid(key);
    document.getElementById(`${input.id}-error`).textContent = valid ? '' : setting.rangeMessage;
    input.setAttribute('aria-invalid', valid ? 'false' : 'true');
    return valid;
  }

  // The settings as a run takes them, or null after showing beside each wrong field what is wrong.
  read() {
    const invalid = Object.keys(this.tables.numbers).filter((key) => !this.check(key));
    if (invalid.length > 0) {
      this.form.elements[invalid[0]].focus();
      return null;
    }
    const values = this.others();
    for (const key of Object.keys(this.tables.numbers)) values[key] = Number(this.form.elements[key].value);
    return values;
  }

  // The choices, switches and paper: always valid.
  others() {
    const values = { paper: Number(this.form.elements.paper.value) };
    for (const key of Object.keys(this.tables.choices)) values[key] = Number(this.form.elements[key].value);
    for (const key of Object.keys(this.tables.switches)) values[key] = this.form.elements[key].checked;
    return values;
  }

  // Remembers the valid values; a wrong number keeps the one remembered before.
  save() {
    const values = { ...remembered(this.tables), ...this.others() };
    for (const key of Object.keys(this.tables.numbers)) {
      if (this.check(key)) values[key] = Number(this.form.elements[key].value);
    }
    try {
      localStorage.setItem(storageKey, JSON.stringify(values));
    } catch {
      // Storage may be off (a private window): the settings then last as long as the page.
    }
  }
}
