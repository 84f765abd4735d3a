#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace artwork {

// Writes a Windows icon file holding one entry per picture (square, 1 to 256 px, with alpha):
// pictures of 256 px as PNG, smaller ones as 32-bit bitmaps with their AND mask, the layout
// every icon reader knows. Returns false when the file cannot be written.
bool writeIcoFile(const QString& fileName, const std::vector<QImage>& pictures);

} // namespace artwork
