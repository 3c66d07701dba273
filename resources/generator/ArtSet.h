#pragma once
// Every picture the program carries, by the file name it has in resources/art/.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

struct TArtFile {
    QString Name;
    QImage Image;
};

std::vector<TArtFile> MakeArt();

// The clock window's fixed pictures at `scale`, named as in resources/art/
// ("kant-1.25x.png").
std::vector<TArtFile> ScaledArt(double scale);

// The picture named `name` of `art`; throws std::out_of_range if none is.
const QImage& FindArt(const std::vector<TArtFile>& art, const QString& name);

// The PNG file of a picture, the same bytes on every run: no time stamp or
// text, a fixed resolution of 96 dots per inch.
QByteArray EncodePng(const QImage& image);
