#pragma once

// The tree of an XML or XBRL document as the XML viewer shows it: one node
// per element with the text of its first child as value and, for XBRL, the
// context and unit references; in XBRL mode element names become their
// Dutch labels. Also the viewer's search, path, copy-as-XML and selection
// history rules, free of widgets.
//
// Documents come from outside the program: the reader refuses a document
// type declaration (so no entity is ever defined or fetched) and caps the
// size and the nesting depth.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The label of an element in the taxonomy concept tables (registered by the
// XBRL builder); empty when no table has the element.
struct TXmlLabelDiensten {
    std::function<QString(const QString& elementNaam)> conceptLabel;
};
TXmlLabelDiensten& XmlLabelDiensten();

// The UTF-8 byte pairs of "ë", "ó", "é", "ö" and "è", read as single-byte
// characters, become those letters again.
QString HerstelAccenten(const QString& tekst);
// The label of an element: the concept tables, else the fixed labels of the
// XBRL structure elements, else the name itself.
QString ElementOmschrijving(const QString& naam);

struct TXmlKnoop {
    QString Element;    // the name or, in XBRL mode, the label
    QString Waarde;
    QString ContextId;  // XBRL mode only
    QString Unit;       // XBRL mode only
    int Ouder = -1;
    int Niveau = 0;
    QList<int> Kinderen;
};

class TXmlBoom {
public:
    static constexpr qsizetype MaxGrootte = 64 * 1024 * 1024;
    static constexpr int MaxDiepte = 256;

    bool Xbrl = false;
    // The nodes in the order they were added (the search list's order).
    std::vector<TXmlKnoop> Knopen;
    QList<int> TopKnopen;

    // Builds the tree; raises ETavFout "XML data is niet geldig." with the
    // reason when the document does not parse.
    void Lees(const QByteArray& inhoud);

    // The search list's entry of a node: element, " ~ ", value.
    QString ZoekRegel(int knoop) const;
    // The next node from `start` (excluded) that matches, forwards or
    // backwards without wrapping around; -1 when none.
    int Zoek(const QString& tekst, int start, bool hoofdlettergevoelig, bool heelWoord, bool omhoog) const;
    // "/" + element of every node from the top down to the node.
    QString GeefXPath(int knoop) const;
    // The node and its descendants as XML lines, indented two blanks a level.
    QStringList NodeAlsXml(int knoop) const;
    bool IsVoorouder(int voorouder, int knoop) const;
};

// True when the entry (lower-cased unless case-sensitive) holds the text
// (already trimmed and lower-cased likewise); with whole word it must stand
// between blanks or the entry's ends.
bool TekstPast(const QString& regel, const QString& tekst, bool hoofdlettergevoelig, bool heelWoord);

// The history of selected nodes: selecting outside the history drops the
// entries after the position and appends the node.
class TSelectieHistorie {
public:
    QList<int> Lijst;
    int Positie = -1;
    void Geselecteerd(int knoop);
    bool KanVorige() const { return Positie > 0; }
    bool KanVolgende() const { return Positie < Lijst.size() - 1; }
    // Moves the position by the step (kept within the list); the node there, -1 when empty.
    int Stap(int stap);
    // The entry before the position, -1 when none.
    int Vorige() const { return Positie > 0 ? Lijst.at(Positie - 1) : -1; }
};
