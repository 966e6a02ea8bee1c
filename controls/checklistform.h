#pragma once

// A vertically scrolling list of remarks, each with a state picture, a text
// that wraps to the list's width and an optional "Meer info in de help ..."
// link. The warnings and send dialogs show the warnings of the pre-send
// check in it: a text can be a link to the box concerned, the picture tells
// the kind, a highlighted background marks what needs attention. The list
// can also give itself as plain text for printing.

#include "controls/checklijst.h"
#include "controls/kleurenfontform.h"
#include "foundation/kleuren.h"

#include <QFrame>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class TImageList;
class TNewLabel;

// One remark of the list with its controls.
struct TCheckItem {
    QFrame* Paneel = nullptr;
    TNewLabel* TekstLabel = nullptr;
    TNewLabel* HelpLabel = nullptr;  // none without a help topic
    QLabel* Beeld = nullptr;
    int ID = -1;
    QString LinkTekst;
    quint16 Soort = 0;
    QString Tekst;  // as added, unwrapped
    QString HelpOnderwerp;
    QString HelpTekst;  // "Meer info in de help ..." or empty
};

class TTavCheckList : public QScrollArea, public TKleurOntvanger {
    Q_OBJECT
public:
    explicit TTavCheckList(QWidget* ouder = nullptr);
    ~TTavCheckList() override;

    // The text of an item that is a link was clicked: its ID and link text.
    std::function<void(int id, const QString& link)> OnHyperLinkCall;

    // The state pictures by kind (not owned), for instance
    // dmTavImages().imlWaarschuwingen.
    const TImageList* Images() const { return m_images; }
    void SetImages(const TImageList* lijst) { m_images = lijst; }
    // Hints by kind that replace the standard hints; assigning copies.
    const QStringList& ImageHints() const { return m_imageHints; }
    void SetImageHints(const QStringList& hints) { m_imageHints = hints; }
    TKleur HighlightedFontColor = MaakKleur(0, 0, 255);
    // The border of every item: a single line or none.
    enum TBorderStyle { bsNone, bsSingle };
    TBorderStyle BorderStyle = bsSingle;
    // Extra space under each wrapped text.
    int VerticalSpacing = 18;
    // The list's colour, and whether it takes its parent's colour instead.
    TKleur Color() const { return m_kleur; }
    void SetColor(TKleur k);
    bool ParentColor = false;

    // Adds an item without a link text; a link when the ID is 0 or more.
    TCheckItem* VoegItemToe(const QString& tekst, int id, int soort, bool highlight, const QString& helpOnderwerp);
    // Adds an item with ID -1 and a link text.
    TCheckItem* VoegItemMetHintToe(const QString& tekst, const QString& link, int soort, bool highlight,
                                   const QString& helpOnderwerp);
    // Both forms in one; nullptr when the list is full.
    TCheckItem* VoegItemVol(const QString& tekst, int id, const QString& link, int soort, bool highlight,
                            const QString& helpOnderwerp);
    void Leeg();
    // The list as text: per item its mark, a blank and its text, then an
    // empty line. Always true.
    bool AlsTekst(QStringList& regels) const;

    int Count() const { return static_cast<int>(m_items.size()); }
    const TCheckItem* Item(int index) const;
    // The height of all items together, the range of the vertical scroll bar.
    int TotaleHoogte() const { return m_totaleHoogte; }
    // The wrapped lines of an item's text as shown.
    QStringList GetoondeRegels(int index) const;
    // The width of the picture column: 32 until an item is added while
    // pictures are set, then the width of the picture list (shared by all lists).
    static int BeeldKolom();

    void PasKleurenEnLettertypeToe(int grootte, const QString& naam) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Wraps a text to the text width: the lines and their height.
    QStringList MeetTekst(const QString& tekst, int& hoogte) const;
    void ZetHoogte(TCheckItem& item);
    void Herschik();
    void Klik(const TNewLabel* label);
    void ToonHelpOnderwerp(const QString& onderwerp);
    QColor PaneelKleur() const;

    const TImageList* m_images = nullptr;
    QStringList m_imageHints;
    TKleur m_kleur = MaakKleur(255, 255, 255);
    std::vector<std::unique_ptr<TCheckItem>> m_items;
    QWidget* m_inhoud;
    int m_vorigeBreedte = -1;
    int m_totaleHoogte = 0;
};
