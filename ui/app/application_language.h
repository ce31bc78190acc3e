#pragma once

// The program speaks Russian whatever the locale: Qt's own texts, those of its dialogs and
// standard buttons, from Qt's Russian translations, and the numbers and dates its dialogs show
// as Russian writes them. Set once the application object exists.
void SpeakRussian();
