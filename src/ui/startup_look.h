#pragma once

class QGuiApplication;

// Language and fonts before the first window: pt-BR everywhere, the toolkit's own texts included, and
// the footer's "Oxygen" mapped to the family Debian registers.
void prepareLook(QGuiApplication& app);
