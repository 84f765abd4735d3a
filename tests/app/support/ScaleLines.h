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

#include <QByteArray>

#include <random>

// Bytes no editor wrote: the same every run, with line breaks here and there, so that they
// split into lines of which none is a number.
inline QByteArray randomScaleFileBytes(int size = 4096)
{
    std::mt19937 generator(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(i % 97 == 96 ? '\n' : byte(generator)));
    return bytes;
}
