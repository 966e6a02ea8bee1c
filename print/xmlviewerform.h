#pragma once

// "Inhoud XML" / "Inhoud XBRL instance": an XML document as a tree with its
// values (and, for XBRL, Dutch labels with context and unit), with search,
// history of selected nodes, expanding and collapsing, copying and saving
// the document unchanged.

#include "print/xmlboom.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QMenu;
class QAction;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TXMLViewer : public QDialog {
    Q_OBJECT
public:
    explicit TXMLViewer(QWidget* eigenaar = nullptr);

    void ZetXbrlModus(bool aan);
    bool XbrlModus() const { return m_boom.Xbrl; }
    // The proposed name of "Opslaan".
    QString Bestandsnaam;
    // The save dialog (tests replace it): the chosen path, empty when cancelled.
    std::function<QString(const QString& voorstel, const QString& filter)> kiesOpslaan;

    // Builds the tree and shows the window modally; false (after the
    // message "Fout in ShowXML:") when the document does not parse.
    bool ShowXML(const QByteArray& inhoud);
    // The tree without showing the window (ShowXML's first steps).
    bool BouwBoom(const QByteArray& inhoud);

    const TXmlBoom& Boom() const { return m_boom; }
    int Geselecteerd() const;
    void LocateNode(int knoop);
    bool ZoekTekst();
    void ZetOpenHouden(bool aan);
    void Vorige();
    void Volgende();
    void MoederSelecteren();
    void TerugNaarKind();
    void KopieNaam();
    void KopieWaarde();
    void KopieXPath();
    void Opslaan();
    QTreeWidgetItem* Item(int knoop) const;

    QTreeWidget* TV1 = nullptr;
    QStatusBar* StatusBar = nullptr;
    QToolButton *sbSluiten = nullptr, *sbOpslaan = nullptr, *sbExpandAll = nullptr, *sbMenu = nullptr,
                *sbBefore = nullptr, *sbNext = nullptr, *sbOuder = nullptr, *sbVorigekind1 = nullptr,
                *sbZoeken = nullptr;
    QLineEdit* eZoekText = nullptr;
    QCheckBox *cbOmhoog = nullptr, *cbHeelwoord = nullptr, *cbCaseSens = nullptr;
    QMenu* Popup = nullptr;
    QAction *miOpenHouden = nullptr, *miGeheelUit = nullptr, *miGeheelIn = nullptr, *miOnderdelenUit = nullptr,
            *miOnderdelenIn = nullptr, *miMoeder = nullptr, *miKind = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SelectieGewijzigd();
    void WerkKnoppenBij();
    void KleurOnderliggend();
    void Uitklappen(QTreeWidgetItem* item);
    void AllesUitklappen(bool uit);

    TXmlBoom m_boom;
    QByteArray m_inhoud;
    std::vector<QTreeWidgetItem*> m_items;
    TSelectieHistorie m_historie;
    bool m_navigeren = false;
    bool m_openHouden = true;
    bool m_allesUit = false;
};

// Shows the document under the caption; false when it could not be shown.
bool ToonXmlVenster(const QByteArray& inhoud, const QString& caption, const QString& bestandsnaam, bool xbrl);
