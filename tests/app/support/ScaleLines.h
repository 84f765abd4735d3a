#pragma once

#include <QString>
#include <QStringList>

// The nine lines of one scale record as the scale-data file holds them.
inline QStringList scaleRecordLines(const QString& name, int number, int h, int v = 75, int hp = 3, int vp = 1,
                                    int ho = 0, int vo = 0, int color = 255)
{
    QStringList lines{name};
    for (int value : {number, h, v, hp, vp, ho, vo, color})
        lines << QString::number(value);
    return lines;
}
