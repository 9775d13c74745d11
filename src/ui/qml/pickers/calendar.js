.pragma library

// Day arithmetic of the pickers on local dates at midnight. Days are compared by their fields, never by
// instants, so a day is the same day whatever the time zone.

function day(year, month, date) {
    return new Date(year, month, date);
}

function startOf(d) {
    return new Date(d.getFullYear(), d.getMonth(), d.getDate());
}

// A number that orders days: 20241017 for 17 October 2024.
function key(d) {
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
}

function sameDay(a, b) {
    return !!a && !!b && key(a) === key(b);
}

function addDays(d, n) {
    return new Date(d.getFullYear(), d.getMonth(), d.getDate() + n);
}

// The same day of another month, or that month's last day when it is shorter.
function addMonths(d, n) {
    const first = new Date(d.getFullYear(), d.getMonth() + n, 1);
    const length = new Date(first.getFullYear(), first.getMonth() + 1, 0).getDate();
    return new Date(first.getFullYear(), first.getMonth(), Math.min(d.getDate(), length));
}

function clamp(d, min, max) {
    if (key(d) < key(min))
        return startOf(min);
    if (key(d) > key(max))
        return startOf(max);
    return d;
}

function within(d, min, max) {
    return key(d) >= key(min) && key(d) <= key(max);
}

function pad(n, width) {
    let s = String(n);
    while (s.length < width)
        s = "0" + s;
    return s;
}

// 05/03/2024
function text(d) {
    return pad(d.getDate(), 2) + "/" + pad(d.getMonth() + 1, 2) + "/" + pad(d.getFullYear(), 4);
}

// The day a "dd/mm/aaaa" text names, or null when it names none.
function parse(input) {
    const match = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})\s*$/.exec(input);
    if (!match)
        return null;
    const d = Number(match[1]), m = Number(match[2]) - 1, y = Number(match[3]);
    const result = new Date(y, m, d);
    if (result.getFullYear() !== y || result.getMonth() !== m || result.getDate() !== d)
        return null;
    return result;
}

function capitalised(s) {
    return s.length ? s.charAt(0).toUpperCase() + s.slice(1) : s;
}

// "Dezembro de 2026"
function monthTitle(locale, year, month) {
    return capitalised(locale.standaloneMonthName(month, 0 /* Locale.LongFormat */)) + " de " + year;
}
