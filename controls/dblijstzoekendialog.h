#pragma once

// "Zoeken": searches a database list's rows in one chosen column, from the
// top, downwards or upwards; a repeated click continues from the found row.

#include <QDialog>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TTavDbLijst;

class TfrmDbLijstZoeken : public QDialog {
    Q_OBJECT
public:
    TfrmDbLijstZoeken(TTavDbLijst* lijst, QWidget* eigenaar = nullptr);

    QGroupBox* rgZoekenNaar = nullptr;
    QLabel* leZoekStringLabel = nullptr;
    QLineEdit* leZoekString = nullptr;
    QPushButton* bbZoeken = nullptr;
    QPushButton* bbTerug = nullptr;
    QGroupBox* rgRichting = nullptr;

    QString GetZoekVeld() const;
    void SetZoekVeld(const QString& veld);
    QString GetZoekString() const;
    void SetZoekString(const QString& tekst);
    int GetSoortVeld() const;
    int GetZoekRichting() const;
    void SetZoekRichting(int richting);
    int AantalKeuzes() const { return int(m_velden.size()); }

    // The "Zoeken" click; true when a row was found.
    bool Zoek();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void KolomGekozen();
    TTavDbLijst* m_lijst;
    struct Keuze {
        QString veld;
        int soort;
    };
    std::vector<Keuze> m_velden;
    QButtonGroup* m_keuzes;
    QButtonGroup* m_richtingen;
    bool m_nieuw = true;
};
