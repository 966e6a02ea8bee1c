#pragma once

// Binding of a screen's controls to the variables of the current return.
//
// A form binds its controls when it loads (the Koppel... helpers append one
// binding each to the active binding list). From then on two routines move
// values: ToonAlleVariabelen fills every bound control from its variable at
// each refresh, and VerwerkWijziging, called by a control whose entry was
// committed, copies the control's value into its variable and, when the value
// really changed, marks the document changed and sends the active form a
// refresh request. Screens therefore never copy values by hand.
//
// The controls themselves belong to the windows above this folder: they take
// part by implementing TBindbaarControl (or TBindbaarGrid for the column
// grid). The binding only talks to them through that interface and sends the
// active form its refresh request as a Qt event.

#include "foundation/kortetekst.h"
#include "foundation/recordbytes.h"
#include "foundation/waardetypen.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What kind of bound control a binding talks to.
enum class TControlSoort { Grid, RadioGroep, RadioGroepExt, CheckBox, Memo, ComboBox, CalcLabel, Overig };

// A control that can be bound. The program's controls implement it next to
// their widget class.
class TBindbaarControl {
public:
    virtual ~TBindbaarControl() = default;
    virtual TControlSoort ControlSoort() const = 0;
    // The widget itself (the receiver of events and focus).
    virtual QObject* ControlObject() = 0;
    virtual bool IsIngeschakeld() const = 0;
    virtual void ZetIngeschakeld(bool aan) = 0;
    // A windowed control takes part in the tab order; a label does not.
    virtual bool IsVensterControl() const { return ControlSoort() != TControlSoort::CalcLabel; }
    virtual bool KanFocusKrijgen() const = 0;
    virtual void ZetFocus() {}
    // The item number the binding gives the control.
    virtual void ZetItemNr(int) {}
    // The value type of combo boxes and computed-value labels.
    virtual TvalType HetType() const { return valInt; }
    // Set-value (a label shows it) and get-value.
    virtual void ZetWaarde(const TWaardeRecord&) {}
    virtual TWaardeRecord GeefWaarde() const { return {}; }
    // Commits the entry being edited (a memo's exit handling, a grid's cell editor).
    virtual void BevestigInvoer() {}
};

// The column grid of the return screens.
class TBindbaarGrid : public TBindbaarControl {
public:
    TControlSoort ControlSoort() const override { return TControlSoort::Grid; }
    using TBindbaarControl::GeefWaarde;
    using TBindbaarControl::ZetWaarde;
    virtual TvalType GetKolomValidatie(int kolom) const = 0;
    // Item number of a cell, counted from the grid's item offset.
    virtual int GeefItemNummer(int kolom, int rij) const = 0;
    virtual void ZetItemOffset(int offset) = 0;
    virtual TWaardeRecord GeefWaarde(int kolom, int rij) const = 0;
    virtual void ZetWaarde(int kolom, int rij, const TWaardeRecord& waarde) = 0;
    // Can take the focus, is active and is not locked.
    virtual bool KanInvoeren() const = 0;
    virtual void SetActief(bool actief) = 0;
    // Moves the current cell there (the grid posts itself the move message).
    virtual void GaNaarCel(int /*kolom*/, int /*rij*/) {}
    // The one-byte display setting chosen by the main window's preferences.
    virtual void ZetGridInstelling(uint8_t /*instelling*/) {}
};

// A control with a read-only state of its own (radio groups, check boxes,
// combo boxes, column grids, the card box panel).
class TAlleenLezenControl {
public:
    virtual ~TAlleenLezenControl() = default;
    virtual void ZetAlleenLezen(bool alleenLezen) = 0;
};

// A control whose texts may hold year codes (multi-line labels, column
// headings, radio group items): it rewrites its own texts.
class TJaarCodeTeksten {
public:
    virtual ~TJaarCodeTeksten() = default;
    virtual void VervangTeksten(const std::function<QString(const QString&)>& vervang) = 0;
};

// The address of a bound variable: a fixed-capacity text, a signed 32-bit
// integer, an extended floating-point number or a signed 64-bit integer.
class TVariabele {
public:
    enum class Soort { Geen, Tekst, Int32, Ext, Int64 };

    TVariabele() = default;
    template <int N>
    TVariabele(TKorteTekst<N>* tekst) : m_soort(tekst ? Soort::Tekst : Soort::Geen), m_adres(tekst), m_capaciteit(N)
    {
        m_lees = [](const void* p) { return static_cast<const TKorteTekst<N>*>(p)->Tekst(); };
        m_schrijf = [](void* p, const QString& t) { static_cast<TKorteTekst<N>*>(p)->Zet(t); };
    }
    TVariabele(int32_t* p) : m_soort(p ? Soort::Int32 : Soort::Geen), m_adres(p) {}
    TVariabele(long double* p) : m_soort(p ? Soort::Ext : Soort::Geen), m_adres(p) {}
    TVariabele(int64_t* p) : m_soort(p ? Soort::Int64 : Soort::Geen), m_adres(p) {}
    // A text field or a 32-bit field of a stored record (a box card), read
    // and written through the record's own accessors, so the binding holds
    // also when the record's bytes are replaced by those of a copy.
    static TVariabele RecordTekst(ib::TRecordBytes* record, int offset, int capaciteit);
    static TVariabele RecordInt32(ib::TRecordBytes* record, int offset);
    // A 10-byte extended field of a stored record.
    static TVariabele RecordExt(ib::TRecordBytes* record, int offset);
    // A one-character field of a record kept as a single byte (0 is empty),
    // as the one-letter choices of the row tables are stored.
    static TVariabele RecordTeken(ib::TRecordBytes* record, int offset);

    Soort VarSoort() const { return m_soort; }
    bool IsGeen() const { return m_soort == Soort::Geen; }
    const void* Adres() const { return m_adres; }
    int Capaciteit() const { return m_capaciteit; }

    QString LeesTekst() const
    {
        if (m_soort != Soort::Tekst) return QString();
        if (m_losTeken) {
            const uint8_t c = Record()->Byte(m_recordOffset);
            return c == 0 ? QString() : QString(QChar(static_cast<char16_t>(c)));
        }
        return m_recordOffset >= 0 ? Record()->Tekst(m_recordOffset, m_capaciteit) : m_lees(m_adres);
    }
    int32_t LeesInt() const
    {
        if (m_soort != Soort::Int32) return 0;
        return m_recordOffset >= 0 ? Record()->Int32(m_recordOffset) : *static_cast<const int32_t*>(m_adres);
    }
    long double LeesExt() const
    {
        if (m_soort != Soort::Ext) return 0;
        return m_recordOffset >= 0 ? LeesRecordExt() : *static_cast<const long double*>(m_adres);
    }
    int64_t LeesInt64() const { return m_soort == Soort::Int64 ? *static_cast<const int64_t*>(m_adres) : 0; }
    // Each writer stores only into a variable of its own kind; a text is cut
    // to the variable's capacity.
    void SchrijfTekst(const QString& t) const
    {
        if (m_soort != Soort::Tekst) return;
        if (m_losTeken)
            Record()->ZetByte(m_recordOffset, t.isEmpty() || t.at(0).unicode() > 0xFF ? 0 : static_cast<uint8_t>(t.at(0).unicode()));
        else if (m_recordOffset >= 0)
            Record()->ZetTekst(m_recordOffset, m_capaciteit, t);
        else
            m_schrijf(m_adres, t);
    }
    void SchrijfInt(int32_t v) const
    {
        if (m_soort != Soort::Int32) return;
        if (m_recordOffset >= 0)
            Record()->ZetInt32(m_recordOffset, v);
        else
            *static_cast<int32_t*>(m_adres) = v;
    }
    void SchrijfExt(long double v) const
    {
        if (m_soort != Soort::Ext) return;
        if (m_recordOffset >= 0)
            SchrijfRecordExt(v);
        else
            *static_cast<long double*>(m_adres) = v;
    }
    void SchrijfInt64(int64_t v) const
    {
        if (m_soort == Soort::Int64) *static_cast<int64_t*>(m_adres) = v;
    }

private:
    Soort m_soort = Soort::Geen;
    void* m_adres = nullptr;
    int m_capaciteit = 0;
    QString (*m_lees)(const void*) = nullptr;
    void (*m_schrijf)(void*, const QString&) = nullptr;
    int m_recordOffset = -1;  // >= 0: m_adres is a TRecordBytes, the field at this offset
    bool m_losTeken = false;  // the record field is one byte, not a short text
    ib::TRecordBytes* Record() const { return static_cast<ib::TRecordBytes*>(m_adres); }
    long double LeesRecordExt() const;
    void SchrijfRecordExt(long double v) const;
};

// One binding.
struct TTransClass {
    TvalType Type = valInt;
    TVariabele Variabele;
    TBindbaarControl* Control = nullptr;
    int Kolom = 0;
    int Rij = 0;
    int ItemNr = 0;
    bool HeeftVariabele = false;
    // An adapter the binding owns for a control that is not one of the
    // program's bindable controls (KoppelControl of a plain widget).
    std::unique_ptr<TBindbaarControl> EigenControl;
};

// An undo record of a grid edit; the grids derive their own.
class TUndoRecord {
public:
    virtual ~TUndoRecord() = default;
};

// The undo list of the grid edits of the bound screen: the last 20 changes
// of all grids of the screen.
class TUndoList {
public:
    static constexpr int MaxRecords = 20;
    // Adds at the end; beyond 20 records the oldest is dropped.
    void VoegToe(std::unique_ptr<TUndoRecord> record);
    int Count() const { return static_cast<int>(m_records.size()); }
    // Takes the last record off the list; none when the list is empty.
    std::unique_ptr<TUndoRecord> NeemLaatste();
    // The last record, left on the list; none when the list is empty.
    TUndoRecord* Laatste() const { return m_records.empty() ? nullptr : m_records.back().get(); }
    // Releases every record.
    void WisAlles() { m_records.clear(); }

private:
    std::vector<std::unique_ptr<TUndoRecord>> m_records;
};

// A binding list. Entry 0 is always empty, so binding indexes start at 1; the
// bindings in use are 1 to VulPunt - 1. Entries past the mark are kept for
// reuse when the list restarts.
class TVarList {
public:
    TVarList();
    TVarList(const TVarList&) = delete;
    TVarList& operator=(const TVarList&) = delete;

    int Count() const { return static_cast<int>(m_lijst.size()); }
    int VulPunt() const { return m_vulPunt; }
    TTransClass& Koppeling(int index);  // range error outside the list
    TUndoList& UndoLijst() { return m_undo; }

    // Fill mark back to 1, undo list cleared.
    void Herstart();
    // The next free entry, filled by the caller; the mark advances.
    TTransClass& NieuweKoppeling();
    // The index of the binding with that item number; -1 when none.
    int ZoekItem(int item) const;
    // The first (last) bound grid that takes input or other windowed control
    // that can take the focus; none when there is none.
    TBindbaarControl* EersteGrid() const;
    TBindbaarControl* LaatsteGrid() const;
    // The bound windowed controls in tab order: each binding gives its control
    // the next number, so a grid with several bound cells stands at its last.
    std::vector<TBindbaarControl*> TabVolgorde() const;

private:
    std::vector<std::unique_ptr<TTransClass>> m_lijst;
    int m_vulPunt = 1;
    TUndoList m_undo;
};

// Process-wide binding state of the windows.
struct TBindingStatus {
    std::unique_ptr<TVarList> StandaardVarList = std::make_unique<TVarList>();
    TVarList* GlobaleVarList = StandaardVarList.get();
    QPointer<QObject> ActieveForm;   // the form whose controls are bound
    bool BindingenTonen = false;     // the controls are being filled
    bool InvoerGeaccepteerd = true;  // the last committed entry was accepted
    bool DocumentGewijzigd = false;  // the current document has unsaved changes
    bool GewijzigdSindsVerversen = false;
    bool MeldWijzigingenAan = true;  // changes are passed to the active form
    int TabRichting = 0;             // 0 none, 1 forward, 2 backward
    QString HelpOnderwerp;
    QString MeldingTekst;
};
TBindingStatus& BindingStatus();
// Back to the start state: a fresh standard list made active (tests).
void HerstelBindingStatus();

TVarList* GlobaleVarList();
TVarList& StandaardVarList();
// Makes another list active (a window with a list of its own).
void ZetGlobaleVarList(TVarList* lijst);
// Makes the standard list active again.
void HerstelVarList();
QObject* ActieveForm();
void ZetActieveForm(QObject* form);
int& InvoerRichting();  // the focus direction (TabRichting)

// Binding helpers; each appends one binding to the active list and returns it.
TTransClass& KoppelGridTekst(int kolom, int rij, TBindbaarGrid* grid, TVariabele var);
TTransClass& KoppelGridGetal(int kolom, int rij, TBindbaarGrid* grid, TVariabele var);
TTransClass& KoppelGridBedrag(int kolom, int rij, TBindbaarGrid* grid, TVariabele var);
TTransClass& KoppelRadioGroepTekst(TBindbaarControl* groep, TVariabele var);
TTransClass& KoppelRadioGroep(TBindbaarControl* groep, TVariabele var);
TTransClass& KoppelRadioGroepExtTekst(TBindbaarControl* groep, TVariabele var);
TTransClass& KoppelRadioGroepExt(TBindbaarControl* groep, TVariabele var);
TTransClass& KoppelCheckBoxTekst(TBindbaarControl* box, TVariabele var);
TTransClass& KoppelCheckBox(TBindbaarControl* box, TVariabele var);
TTransClass& KoppelCalcLabel(TBindbaarControl* label, TVariabele var);
TTransClass& KoppelCalcLabelBedrag(TBindbaarControl* label, TVariabele var);
TTransClass& KoppelCalcLabelTekst(TBindbaarControl* label, TVariabele var);
TTransClass& KoppelMemo(TBindbaarControl* memo, TVariabele var);
TTransClass& KoppelComboBox(TBindbaarControl* box, TVariabele var);
TTransClass& KoppelComboBoxTekst(TBindbaarControl* box, TVariabele var);
// A control without a variable: it only takes part in the tab order and focus.
TTransClass& KoppelControl(TBindbaarControl* control);

// The variable of a binding as a value record, its kind normalised.
TWaardeRecord VarNaarWaarde(const TTransClass& koppeling);
// Fills every bound control from its variable.
void ToonAlleVariabelen();
// Takes over the committed value of a bound control.
void VerwerkWijziging(int item, TBindbaarControl* control);
// Sends the active form a refresh request for the item.
void MeldAanActieveForm(int item);
// Sends the user back to the grid cell of an entry that must be corrected:
// wParam the cell position, lParam the item number in its high 16 bits.
void FocusGridVoorVariabele(TBindbaarGrid* grid, intptr_t wParam, intptr_t lParam);
