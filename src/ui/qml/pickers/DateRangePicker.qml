import QtQuick

// The date picker choosing a period: its start, then its end.
DatePicker {
    range: true
}
