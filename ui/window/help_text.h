#pragma once

#include <QString>

// The help's text: the user manual's parts on the window, in Russian, and what the program is, as
// HTML with a list of links to its parts at the top. The licence is shown as given, paragraphs
// apart by a blank line.
QString HelpHtml(const QString& version, const QString& licence);
