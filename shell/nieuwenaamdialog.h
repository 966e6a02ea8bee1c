#pragma once

// "Nieuwe aangifte een naam geven": the name of a new return, in classic
// file mode as a file in a storage folder, in database mode as a document
// name. Only the characters allowed in a document name can be typed (others
// beep); OK refuses an empty name, cleans a pasted one and refuses a name
// that is taken (a file in the folder, or an active document).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmNieuw : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNieuw(QWidget* eigenaar = nullptr);

    void SetOpslaggebied(const QString& map);
    void SetDatabaseModus(bool databaseModus);
    void SetExtensie(const QString& extensie);
    void SetHelpOnderwerp(const QString& onderwerp);
    // The entered text reduced to the allowed characters and trimmed.
    QString GetNaam() const;
    QString GetOpslaggebied() const { return m_map; }

    QLineEdit* eNaam = nullptr;
    QLabel* lOpslaggebied = nullptr;
    QLabel* lMap = nullptr;
    QPushButton* bbWijzigMap = nullptr;
    QPushButton* bbHelp = nullptr;

    void accept() override;

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_map;
    QString m_extensie;
    QString m_helpOnderwerp;
    bool m_databaseModus = false;
};

// Asks the name: in file mode the folder with a trailing separator followed
// by the name (the caller adds the extension), in database mode the bare
// name; empty when cancelled.
QString VraagNieuweNaam(const QString& caption, const QString& extensie, const QString& map, bool databaseModus,
                        const QString& helpOnderwerp);
