#pragma once

class QWidget;

// Labels size themselves to their text, but only ever grow: the window description's boxes hold
// with the window font's metrics, and a wider font in its place (where no metric-compatible one is
// installed) must not clip a label. A grown label pushes the controls it would now cover, on its
// own row to its right, by as much as it grew.
void GrowLabelsToText(QWidget& form);
