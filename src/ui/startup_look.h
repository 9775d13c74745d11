#pragma once

class QGuiApplication;

// Language and fonts before the first window: pt-BR everywhere, the toolkit's own texts included, the
// footer's "Oxygen" mapped to the family Debian registers, and the icons read from the TrueType copy of
// their font.
void prepareLook(QGuiApplication& app);
