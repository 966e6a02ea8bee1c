#pragma once

// The program's own labels: every text on a window carries a layout kind
// from which its font, colour and style follow, so that the colour pass of
// the main window restyles a whole window in one sweep. Calc labels show a
// computed value formatted like a grid cell and can be bound to a grid
// column; multi-line labels size themselves to their lines; total rules
// draw a line with an operator sign under a grid column.

#include "controls/kolomgridform.h"
#include "controls/labelopmaak.h"

#include <QLabel>
#include <QPointer>

#include <functional>


// A font style as a set: bold, italic, underline.
struct TFontStijl {
    bool Vet = false;
    bool Cursief = false;
    bool Onderstreept = false;
};

// The size hint of the label as QLabel gives it, without the measuring of
// its minimum size for a plain text.
QSize TekstMaat(const QLabel& label);

class TTavCustomLabel : public QLabel {
    Q_OBJECT
public:
    explicit TTavCustomLabel(QWidget* parent = nullptr);

    bool CanChangeColors() const { return canChangeColors_; }
    virtual void SetCanChangeColors(bool aan);
    bool HotTrack = false;
    TKleur MouseOverColor = MaakKleur(0, 0, 255);
    TFontStijl MouseOverStyle{false, false, true};
    int OpmaakGrootte = 9;

    // The right edge (left plus width); setting it moves the label.
    int Eind() const { return x() + width(); }
    void SetEind(int eind);
    void SetBounds(int links, int boven, int breedte, int hoogte) { setGeometry(links, boven, breedte, hoogte); }

    TLabelOpmaak LabelOpmaak() const { return labelOpmaak_; }
    void SetLabelOpmaak(TLabelOpmaak soort);
    // Applies a layout kind with the font size and name; the label keeps its
    // left edge, right edge or centre according to its alignment.
    virtual void PasOpmaakToe(TLabelOpmaak soort, int grootte, const QString& naam);

    const QString& Hyperlink() const { return hyperlink_; }
    void SetHyperlink(const QString& link) { hyperlink_ = link; }
    std::function<void()> OnChangeLabelOpmaak;
    std::function<void(const QString&)> OnHyperlink;
    std::function<void()> OnClick;

    // An auto-sized label takes the size of its caption.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool aan);
    // Sets the caption and refits the label.
    void SetCaption(const QString& tekst);
    // A caption wider than `breedte` breaks its lines within that width;
    // the label refits to the height of its lines.
    void BreekBinnen(int breedte);

    TKleur FontKleur() const;
    void SetFontKleur(TKleur kleur);
    // A hyperlink with a handler goes to the handler only; otherwise OnClick.
    virtual void Click();

protected:
    // Refits the label to its content (an auto-sized label to its caption).
    virtual void PasGrootteAan();
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool canChangeColors_ = true;
    bool autoSize_ = true;
    TLabelOpmaak labelOpmaak_ = loNormaal;
    QString hyperlink_;
    TKleur bewaardeKleur_ = 0;
    TFontStijl bewaardeStijl_;
};

class TNewLabel : public TTavCustomLabel {
    Q_OBJECT
public:
    using TTavCustomLabel::TTavCustomLabel;
};

class TCustomCalcLabel : public TTavCustomLabel {
    Q_OBJECT
public:
    explicit TCustomCalcLabel(QWidget* parent = nullptr);

    TvalType HetType() const { return hetType_; }
    void SetHetType(TvalType soort);
    // The kind's default length when none is stored (and always for the
    // kinds of fixed length).
    int MaxLength() const;
    int OpgeslagenMaxLength() const { return maxLength_; }
    void SetMaxLength(int lengte);
    int Decimalen = 0;
    TValutaDisp ValutaDisp = vdGeen;
    QString ValutaStr() const { return CalcValutaTekst(ValutaDisp, eigenValuta_); }
    void SetValutaStr(const QString& tekst) { eigenValuta_ = tekst.trimmed().left(3); }
    QString MaskerTekst() const;

    TKolomGrid* KolomGrid() const { return kolomGrid_.data(); }
    void SetKolomGrid(TKolomGrid* grid);
    int KolomNr() const { return kolomNr_; }
    void SetKolomNr(int nr) { kolomNr_ = nr; }
    // Lays the bound grid out, which places this label under its column; an
    // error unbinds the label.
    void Adjust();

    // Shows a computed value; a value of a kind that does not fit raises
    // EvalFout and leaves the caption as it was.
    void ToonWaarde(const TWaardeRecord& waarde);

protected:
    void PasGrootteAan() override;
    void paintEvent(QPaintEvent* e) override;

private:
    TvalType hetType_ = valInt;
    int maxLength_ = 0;
    QString eigenValuta_;
    QPointer<TKolomGrid> kolomGrid_;
    int kolomNr_ = -1;
};

class TCalcLabel : public TCustomCalcLabel {
    Q_OBJECT
public:
    using TCustomCalcLabel::TCustomCalcLabel;
};

// A label of several lines that sizes itself to them. With a maximum width
// a line that is wider breaks between words (Lines() keeps the lines as set).
class TTavCustomEtiket : public TTavCustomLabel, public TJaarCodeTeksten {
    Q_OBJECT
public:
    explicit TTavCustomEtiket(QWidget* parent = nullptr);
    // The year codes of every line.
    void VervangTeksten(const std::function<QString(const QString&)>& vervang) override;

    const QStringList& Lines() const { return lines_; }
    void SetLines(const QStringList& regels);
    int LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(int n);
    // The widest the label may become in pixels; 0: as wide as its widest line.
    int MaxBreedte() const { return maxBreedte_; }
    void SetMaxBreedte(int breedte);
    // The lines as painted: Lines() broken to the maximum width when the
    // label was last fitted.
    const QStringList& GetoondeRegels() const { return getoond_; }
    int TekstHoogte() const { return 0; }
    void SetTekstHoogte(int) {}
    // Writing any value refits the label.
    void SetBestFit(bool) { Herbouw(); }
    int RegelHoogte() const;
    int RegelAfstand() const;
    // Refits and repaints.
    void Herbouw();
    void PasOpmaakToe(TLabelOpmaak soort, int grootte, const QString& naam) override;

protected:
    void PasGrootteAan() override;
    void paintEvent(QPaintEvent* e) override;

private:
    QStringList lines_;
    QStringList getoond_;
    int lineSpacing_ = 2;
    int maxBreedte_ = 0;
};

class TTavEtiket : public TTavCustomEtiket {
    Q_OBJECT
public:
    using TTavCustomEtiket::TTavCustomEtiket;
};

// A total rule with an operator sign, bound to a grid column.
class TTavLijn : public QWidget {
    Q_OBJECT
public:
    explicit TTavLijn(QWidget* parent = nullptr);

    TKleur Color() const { return kleur_; }
    void SetColor(TKleur kleur);
    TStreepStyle Style() const { return stijl_; }
    void SetStyle(TStreepStyle stijl);
    bool Vet() const { return vet_; }
    void SetVet(bool vet);
    int LijnDikte() const { return ::LijnDikte(vet_); }

    TKolomGrid* KolomGrid() const { return kolomGrid_.data(); }
    void SetKolomGrid(TKolomGrid* grid);
    int KolomNr() const { return kolomNr_; }
    void SetKolomNr(int nr) { kolomNr_ = nr; }
    // Snaps the rule to the bottom of its grid when it lies just below it and
    // lays the grid out; an error unbinds the rule.
    void Adjust();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TKleur kleur_ = MaakKleur(0, 0, 0);
    TStreepStyle stijl_ = ssPlus;
    bool vet_ = false;
    QPointer<TKolomGrid> kolomGrid_;
    int kolomNr_ = -1;
};
