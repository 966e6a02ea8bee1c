#pragma once

// The navigation tree beside the section screens: one node per
// table-of-contents record of the current section screen, with a column of
// warning marks for the declarant and, for a return with a partner, one for
// the partner. Clicking a node goes to its page; a move elsewhere selects
// the node of the new page. The tree talks to the main window only through
// the main window's events.

#include "shell/tavsubform.h"

#include <QElapsedTimer>
#include <QTreeWidget>

class TTocList;

namespace boomkolom {
constexpr int Naam = 0;
constexpr int Markering = 1;
constexpr int PartnerMarkering = 2;
constexpr int Index = 3;
}  // namespace boomkolom

// The level that never raises a collapsed parent's mark.
constexpr int NeutraleMarkering = 10;

class TfrmTavTreeView : public TTavChildForm {
    Q_OBJECT
public:
    explicit TfrmTavTreeView(TTavHoofdForm* hoofd);
    ~TfrmTavTreeView() override;

    QTreeWidget* Boom() const { return cxTreeList1; }

    void BouwBoom(TTocList& toc, int subFormIndex);
    void SelecteerToc(int index);
    void FocusBoom();
    void VerversMarkeringen();
    void ZetKleuren();
    Q_INVOKABLE void ZetPartnerModus(bool partner);
    bool PartnerModus() const { return m_partnerModus; }

    // The mark a node shows in a marker column: its own level from 5 on,
    // raised by the marks of the children of a collapsed node.
    int HoogsteMarkering(QTreeWidgetItem* node, int kolom) const;
    // The node of a table-of-contents index; nullptr when none.
    QTreeWidgetItem* ZoekNode(int index) const;
    // Every node in tree order.
    QList<QTreeWidgetItem*> AlleNodes() const;
    // Places the name column after a change of size, expansion or mode.
    void PasKolomBreedteAan();
    // The width that shows every first-level entry uncut: the widest name
    // at its indentation, the marker columns and a vertical scroll bar; 0
    // for an empty tree. Measured when the tree is built, its mode or its
    // font changes.
    int BenodigdeBreedte() const { return m_benodigd; }
    // The main window gives the tree its width from this hint.
    QSize sizeHint() const override;

protected:
    void VerwerkVerversBericht() override {}
    bool event(QEvent* e) override;
    bool eventFilter(QObject* doel, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Measures the width the entries need and has the main window ask for it again.
    void MeetBreedte();
    void SelectieGewijzigd();
    bool Toets(QKeyEvent* e);
    bool ZoekIncrementeel(const QString& tekst);

    QTreeWidget* cxTreeList1;
    bool m_bijwerken = false;
    bool m_partnerModus = false;
    int m_benodigd = 0;
    int m_subFormIndex = -2;
    const TTocList* m_toc = nullptr;
    int m_tocAantal = -1;
    QString m_zoektekst;
    QElapsedTimer m_zoekklok;
};

// Registers how the main window makes the tree while it is built.
void RegistreerNavigatieBoom();
