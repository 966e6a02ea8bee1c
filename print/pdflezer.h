#pragma once

// Rules of the almanac's PDF reader without widgets: where the almanac
// documents are listed, reading a stored data file into PDF bytes, the
// page history, zoom and tree-font steps, outline titles and the copy
// notice.
//
// A data file is stored either as a plain PDF or in the scrambled form
// "TVPDF1" + the PDF bytes, each combined (exclusive or) with a repeating
// key: the setting "Sleutel" of section "Almanak" in the almanac's settings
// file, "Tarvonik almanak" when it is not set. The key protects licensed
// content from casual reading only; it is no secret of the user.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// The shared settings file that lists the almanac documents; empty when
// there is none.
QString AlmanakIniNaam();
// "Titel" and "Databestand" of the document key's section; false when the
// key is blank or there is no settings file.
bool LeesDocumentInstellingen(const QString& sleutel, QString& titel, QString& databestand);
// The key is not blank, the settings file exists and its data file exists.
bool DocumentAanwezig(const QString& sleutel);

// The plain PDF bytes of a stored data file (either form).
QByteArray LeesGecodeerdBestand(const QByteArray& opgeslagen);
// The scrambled form of PDF bytes.
QByteArray VersleutelPdf(const QByteArray& pdf);

// Trimmed; tab, line feed, vertical tab, form feed and carriage return
// become blanks; the en dash of code page 1252 (byte 150) becomes "-".
QString SchoonTitel(const QString& titel);

// Zoom in steps of 10 between 50 and 200.
int ZoomUit(int zoom);
int ZoomIn(int zoom);
// Tree font: larger while below 20, smaller while 9 or more.
int GrotereLetter(int punten);
int KleinereLetter(int punten);

// The copied text with the publisher's notice.
QString TekstMetBronvermelding(const QString& tekst, const QString& sleutel);
// The title panel's colour for a document key.
QColor TitelKleur(const QString& sleutel);

// Visited pages. A page change outside history navigation drops the entries
// after the position and appends the page (unless it is the last entry).
class TPaginaHistorie {
public:
    QList<int> Paginas;
    int Positie = -1;
    bool Navigeren = false;
    // The states of "Vorig scherm" and "Volgend scherm" after the last page change.
    bool VorigeAan = false;
    bool VolgendeAan = false;
    void Wis();
    // Every page change of the viewer; ends a history step.
    void PaginaGewijzigd(int pagina);
    // The page to show for "Vorig scherm" / "Volgend scherm" (a history
    // step, until the page change it causes); -1 when none.
    int Vorige();
    int Volgende();
};
