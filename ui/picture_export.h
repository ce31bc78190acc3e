#pragma once

#include <QString>

class MapPicture;

// Saves the whole map fitted, whatever the zoom, at the picture's size on the screen or more:
// as PNG at twice the screen's resolution, or as SVG; atomically, like a map. The message for the
// user on failure, otherwise the empty string. format: "png" or "svg".
QString SavePicture(const MapPicture& picture, const QString& path, const QString& format);
