#pragma once

// The program's shared pictures: the image list of the check list's state
// pictures (one per kind, also the page-warning glyphs of the main window)
// and the bitmaps of the filled-state indicator. The pictures are drawn by
// the program; one instance serves the whole process.

#include <QImage>
#include <QList>
#include <QString>

// A list of pictures of one size, by index.
class TImageList {
public:
    TImageList(int breedte, int hoogte) : m_breedte(breedte), m_hoogte(hoogte) {}
    int Width() const { return m_breedte; }
    int Height() const { return m_hoogte; }
    int Count() const { return static_cast<int>(m_beelden.size()); }
    // The picture at the index; a null image outside the list.
    QImage Beeld(int index) const;
    void Voeg(const QImage& beeld) { m_beelden << beeld; }

private:
    int m_breedte, m_hoogte;
    QList<QImage> m_beelden;
};

class TdmTavImages {
public:
    TdmTavImages();
    // The check list's state pictures by kind 0 to 10 (kind 0 is empty).
    TImageList imlWaarschuwingen{16, 16};
    // The client types p, d, o, v and b, in that order.
    TImageList imlKlantTypen{16, 16};
    // The review statuses of assessments and their copies, by their place in
    // the status table (the first, no status, is empty).
    TImageList imlEkaStatussen{16, 16};
};

// The shared instance, built on first use.
TdmTavImages& dmTavImages();

// A 16 x 16 picture of the indicator by its resource name: "FILLED",
// "EMPTY", "LED_ON", "LED_OFF", "BALLGREEN" or "BALLRED"; a null image for
// another name.
QImage BitmapResource(const QString& naam);
