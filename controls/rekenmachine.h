#pragma once

// The pocket calculator without its window. It computes on two operand texts
// with a decimal comma: A (the first operand and the result) and B (the
// second operand). In simple mode the operations run in the order typed; in
// scientific mode a multiplication or division after an addition or
// subtraction is worked out first. Whole operands are computed with checked
// 32-bit arithmetic, others exactly with 30 decimals; a result beyond
// 2147483647 is an error, as are an unreadable operand and a division by
// zero. Errors never raise: the display shows their text.

#include <QString>

#include <functional>

// The calculator's last pasted result, read by the grid that receives the
// paste message (408). One calculator works at a time.
QString& RekenmachineUitkomst();

class TRekenmachineLogica {
public:
    enum TFout { Geen = 0, Onbekend = 1, TeGroot = 2, DelingDoorNul = 3 };
    enum class TSluiten { Nee, Ok, Annuleren };

    // The rate of guilders per euro, as a text with a decimal comma.
    static QString KoersTekst();

    TRekenmachineLogica();

    // Called for a refused digit or a second comma.
    std::function<void()> Piep;
    // Called when "Plak" has a result for the paste target.
    std::function<void()> PlakUitkomst;

    // One key as the window passes it: upper-cased; E converts guilders to
    // euros, F and G euros to guilders, every other key is processed.
    void ToetsIngedrukt(QChar toets);
    // Keys: digits, ",", ".", "+", "-", "*", "/", ":", "\", "X", "%", "=",
    // "C" (clear), "D" (clear operand), "M" (sign), "H"/"L" (round up/down),
    // "P" (paste), backspace or "B", Escape.
    void VerwerkToets(QChar toets);
    void GuldenNaarEuro();
    void EuroNaarGulden();
    void GeheugenWissen();     // MC
    void GeheugenOphalen();    // MR
    void GeheugenBewaren();    // MS
    void GeheugenOptellen();   // M+
    // Evaluates a pending operation and hands the display over as the result
    // (RekenmachineUitkomst) when there is no error; the window closes.
    void Plak();
    void WisAlles();

    // The start of a calculation typed in a grid cell: the cell text becomes
    // the first operand and the typed key the operator. Nothing for key 0.
    void ZetStartWaarde(QChar toets, const QString& tekst);
    void ZetPlakDoel(bool gezet) { plakDoel_ = gezet; }
    bool HeeftPlakDoel() const { return plakDoel_; }

    bool Wetenschappelijk() const { return wetenschappelijk_; }
    // Switching the mode clears the calculation.
    void SetWetenschappelijk(bool aan);

    QString Display() const { return display_; }
    int Fout() const { return fout_; }
    // The operator button shown down ("/", "*", "-", "+"), 0 when none.
    QChar OperatorNeer() const { return knopNeer_; }
    bool GeheugenOproepbaar() const { return mrAan_; }
    QString Geheugen() const { return geheugen_; }
    // Set by Escape (Annuleren) and by "P" (Ok).
    TSluiten Sluiten() const { return sluiten_; }

private:
    QString& Huidig() { return huidigIsB_ ? b_ : a_; }
    void VoegToe(QChar toets);
    void NulToets();
    void KommaToets();
    void WisGetal();
    void ZetOperator(QChar toets);
    void Bereken();
    void VoerUit();
    void ToonGetal();
    QString RekenTekst(const QString& a, const QString& b, QChar op);
    QString RondTekstAf(const QString& a, QChar op);
    void Euro(QChar op);
    void Beep();

    QString a_ = QStringLiteral("0"), b_ = QStringLiteral("0");
    bool huidigIsB_ = false;
    QChar wachtend_ = u'+';
    QChar laatsteOperator_;
    bool uitgesteld_ = false;
    QString s1_, s2_;
    QChar apartOperator_;
    bool integerModus_ = false;
    int fout_ = Geen;
    bool nieuwGetal_ = true;
    QString geheugen_;
    bool mrAan_ = false;
    bool plakDoel_ = false;
    bool wetenschappelijk_ = false;
    QChar knopNeer_;
    QString display_ = QStringLiteral("0");
    TSluiten sluiten_ = TSluiten::Nee;
};
