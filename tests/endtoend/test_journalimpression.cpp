// The operation journal's "Imprimer", "Aperçu" and "Page", through the
// window: the program's own printing behind them. This machine has no
// printer, so the print dialog's destination is a PDF file, which is read
// back.

#include "programme.h"

#include "foundation/dossiers.h"
#include "foundation/ui/htmljournal.h"
#include "support/dossiercourant.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

namespace {

using namespace e2e;

class JournalImpressionTest : public EchelleTest
{
protected:
    JournalImpressionTest() : EchelleTest(QStringLiteral("journalimpression")) {}

    void TearDown() override
    {
        if (HTMLJournal)
            HTMLJournal->hide();
        EchelleTest::TearDown();
    }

    /// A rule check's report, shown in the journal window.
    bool Rapport()
    {
        if (!Ouvrir(QStringLiteral("echelle")) || !CliquerMenu(QStringLiteral("M420")))
            return false;
        return HTMLJournal && Attendre([] { return HTMLJournal->isVisible(); }, 5000);
    }

    static QPushButton* BoutonJournal(const char* ANom)
    {
        return HTMLJournal ? HTMLJournal->findChild<QPushButton*>(QString::fromLatin1(ANom)) : nullptr;
    }

    static void Presser(QAbstractButton* AB)
    {
        ASSERT_NE(AB, nullptr);
        ASSERT_TRUE(AB->isEnabled()) << AB->objectName().toStdString();
        QTest::mouseClick(AB, Qt::LeftButton, {}, QPoint(AB->width() / 2, AB->height() / 2));
    }

    /// In the print dialog: the PDF file as destination (the last entry of
    /// the printers), its name typed.
    static void ChoisirPdf(QDialog& d, const QString& AFichier)
    {
        ASSERT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
        auto* imprimantes = d.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* nom = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(imprimantes && nom);
        imprimantes->setFocus();
        QTest::keyClick(imprimantes, Qt::Key_End);
        ASSERT_TRUE(nom->isEnabled());
        nom->setFocus();
        QTest::keyClick(nom, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nom, AFichier);
        // The name's completion list would take the click.
        while (QWidget* p = QApplication::activePopupWidget())
            p->hide();
    }

    static void PresserImprimer(QDialog& d)
    {
        auto* boutons = d.findChild<QDialogButtonBox*>();
        ASSERT_NE(boutons, nullptr);
        Presser(boutons->button(QDialogButtonBox::Ok));
    }

    /// The print dialog's script: the PDF file as destination, "Imprimer"
    /// pressed.
    static TExterieur::TScript VersPdf(const QString& AFichier)
    {
        return [AFichier](QDialog& d) {
            ChoisirPdf(d, AFichier);
            Capturer(QStringLiteral("journal_imprimer"), &d);
            PresserImprimer(d);
        };
    }

    static QString Outil(const QString& AOutil, const QStringList& AArguments)
    {
        QProcess p;
        p.start(AOutil, AArguments);
        if (!p.waitForFinished(30000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    /// Width and height of the PDF's first page, in points.
    static QSizeF TaillePage(const QString& AFichier)
    {
        for (const QString& l : Outil(QStringLiteral("pdfinfo"), {AFichier}).split(u'\n'))
            if (l.startsWith(QStringLiteral("Page size:"))) {
                const QStringList m = l.mid(10).simplified().split(u' ');
                if (m.size() >= 3)
                    return QSizeF(m[0].toDouble(), m[2].toDouble());
            }
        return {};
    }
};

TEST_F(JournalImpressionTest, ImprimerEcritLaPageDansUnPdf)
{
    // Ready from the start, before any report.
    for (const char* nom : {"BtnImprimer", "BtnApercu", "BtnPage"}) {
        ASSERT_NE(BoutonJournal(nom), nullptr) << nom;
        EXPECT_TRUE(BoutonJournal(nom)->isEnabled()) << nom;
    }
    ASSERT_TRUE(Rapport());
    const QString page = HTMLJournal->findChild<QTextBrowser*>()->toPlainText();
    ASSERT_TRUE(page.contains(QStringLiteral("Bilan des erreurs"))) << page.toStdString();

    // The file first proposed is written as proposed, on an account that has
    // no documents folder yet, started from its home: Return on the dialog's
    // focus. The home, the working folder here, is not where it goes: the
    // schematics folder, in the program's data folder, as a new document's
    // files.
    QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).rmdir(QStringLiteral("."));
    const QString maison = QDir::homePath();
    const auto contenuMaison = [&maison] {
        return QDir(maison).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    const QStringList avant = contenuMaison();
    QString propose;
    {
        TDossierCourant depuisMaison(maison);
        Exterieur().Scripts.push_back([&propose](QDialog& d) {
            auto* imprimantes = d.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* nom = d.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_TRUE(imprimantes && nom);
            imprimantes->setFocus();
            QTest::keyClick(imprimantes, Qt::Key_End);
            propose = nom->text();
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            // A folder that is not there would bring the dialog's own refusal.
            const bool ecrivable = QFileInfo(QFileInfo(propose).path()).isDir();
            EXPECT_TRUE(ecrivable) << propose.toStdString();
            QTest::keyClick(QApplication::focusWidget(), ecrivable ? Qt::Key_Return : Qt::Key_Escape);
        });
        Presser(BoutonJournal("BtnImprimer"));
    }
    EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_EQ(propose, OptionDossier.DV_RepSch + QStringLiteral("Journal.pdf"));
    EXPECT_TRUE(propose.startsWith(DossierDonneesCommunes())) << propose.toStdString();
    EXPECT_TRUE(QFileInfo(propose).isFile()) << propose.toStdString();
    EXPECT_EQ(contenuMaison(), avant);

    const QString pdf = Dossier + QStringLiteral("/Journal du projet.pdf");
    Exterieur().Scripts.push_back(VersPdf(pdf));
    Presser(BoutonJournal("BtnImprimer"));
    EXPECT_TRUE(Exterieur().Dialogues.contains(QStringLiteral("QPrintDialog")))
        << Exterieur().Dialogues.join(u'|').toStdString();
    EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    const QString texte = Outil(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    for (const QString& ligne : {QStringLiteral("Bilan des erreurs & avertissements"),
                                 QStringLiteral("Opération: Vérification des règles électriques")})
        EXPECT_TRUE(texte.contains(ligne)) << ligne.toStdString() << "\n" << texte.toStdString();
    const QSizeF taille = TaillePage(pdf);
    EXPECT_LT(taille.width(), taille.height());

    // The next print proposes the same file.
    Exterieur().Scripts.push_back([pdf](QDialog& d) {
        auto* nom = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(nom, nullptr);
        EXPECT_EQ(nom->text(), pdf);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Presser(BoutonJournal("BtnImprimer"));
    EXPECT_TRUE(Exterieur().Scripts.empty());
}

TEST_F(JournalImpressionTest, ApercuPuisPageGardeePourLImpression)
{
    ASSERT_TRUE(Rapport());

    int pages = 0;
    Exterieur().Scripts.push_back([&](QDialog& d) {
        auto* apercu = d.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(apercu, nullptr);
        pages = apercu->pageCount();
        Capturer(QStringLiteral("journal_apercu"), &d);
        Presser(d.findChild<QPushButton*>(QStringLiteral("BtnFermer")));
    });
    Presser(BoutonJournal("BtnApercu"));
    EXPECT_TRUE(Exterieur().Dialogues.contains(QStringLiteral("TDlgApercuJournal/ApercuJournal")))
        << Exterieur().Dialogues.join(u'|').toStdString();
    EXPECT_GE(pages, 1);

    // A5 landscape in "Page" ...
    QString depart;
    Exterieur().Scripts.push_back([&depart](QDialog& d) {
        auto* papier = d.findChild<QComboBox*>(QStringLiteral("CBPapier"));
        auto* paysage = d.findChild<QRadioButton*>(QStringLiteral("RBPaysage"));
        ASSERT_TRUE(papier && paysage);
        EXPECT_FALSE(paysage->isChecked());
        depart = papier->currentText();
        papier->setFocus();
        QTest::keyClick(papier, Qt::Key_Home);
        for (int i = 0; i < papier->count() && papier->currentText() != u"A5"; ++i)
            QTest::keyClick(papier, Qt::Key_Down);
        ASSERT_EQ(papier->currentText(), u"A5");
        Presser(paysage);
        Capturer(QStringLiteral("journal_page"), &d);
        Presser(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    });
    Presser(BoutonJournal("BtnPage"));
    ASSERT_TRUE(Exterieur().Scripts.empty());

    // ... reaches the next print ...
    const QString pdf = Dossier + QStringLiteral("/paysage.pdf");
    Exterieur().Scripts.push_back(VersPdf(pdf));
    Presser(BoutonJournal("BtnImprimer"));
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    const QSizeF taille = TaillePage(pdf);
    EXPECT_NEAR(taille.width(), 595.3, 1.0);
    EXPECT_NEAR(taille.height(), 419.5, 1.0);

    // ... and stays for the one after; back to the first paper, portrait.
    Exterieur().Scripts.push_back([&depart](QDialog& d) {
        auto* paysage = d.findChild<QRadioButton*>(QStringLiteral("RBPaysage"));
        ASSERT_NE(paysage, nullptr);
        EXPECT_TRUE(paysage->isChecked());
        auto* papier = d.findChild<QComboBox*>(QStringLiteral("CBPapier"));
        ASSERT_NE(papier, nullptr);
        EXPECT_EQ(papier->currentText(), u"A5");
        papier->setFocus();
        QTest::keyClick(papier, Qt::Key_Home);
        for (int i = 0; i < papier->count() && papier->currentText() != depart; ++i)
            QTest::keyClick(papier, Qt::Key_Down);
        Presser(d.findChild<QRadioButton*>(QStringLiteral("RBPortrait")));
        Presser(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    });
    Presser(BoutonJournal("BtnPage"));
    EXPECT_TRUE(Exterieur().Scripts.empty());
}

// "Page" refuses margins that leave the text no room: A5 with 100 mm on
// every side would print pages carrying their numbers only. The message
// names the largest margins the paper and orientation allow, the values
// typed stay and the dialog stays open; margins at that limit are taken and
// the next print carries the report's text.
TEST_F(JournalImpressionTest, PageRefuseDesMargesSansPlacePourLeTexte)
{
    ASSERT_TRUE(Rapport());
    Exterieur().Messages.clear();
    const auto taper = [](QDialog& d, const std::array<int, 4>& AMarges) {
        int i = 0;
        for (const char* nom : {"SEGauche", "SEDroite", "SEHaut", "SEBas"}) {
            auto* s = d.findChild<QSpinBox*>(QString::fromLatin1(nom));
            ASSERT_NE(s, nullptr) << nom;
            s->setFocus();
            QTest::keyClick(s, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(s, QString::number(AMarges[i++]));
        }
    };
    const auto marges = [](QDialog& d) {
        QList<int> l;
        for (const char* nom : {"SEGauche", "SEDroite", "SEHaut", "SEBas"})
            l << d.findChild<QSpinBox*>(QString::fromLatin1(nom))->value();
        return l;
    };
    const auto choisirPapier = [](QDialog& d, const QString& ANom) {
        auto* papier = d.findChild<QComboBox*>(QStringLiteral("CBPapier"));
        ASSERT_NE(papier, nullptr);
        papier->setFocus();
        QTest::keyClick(papier, Qt::Key_Home);
        for (int i = 0; i < papier->count() && papier->currentText() != ANom; ++i)
            QTest::keyClick(papier, Qt::Key_Down);
        ASSERT_EQ(papier->currentText(), ANom);
    };
    bool ouvert = false;
    QList<int> gardees;
    int resultat = -1;
    QString depart;
    QList<int> margesDepart;
    Exterieur().Scripts.push_back([&](QDialog& d) {
        depart = d.findChild<QComboBox*>(QStringLiteral("CBPapier"))->currentText();
        margesDepart = marges(d);
        choisirPapier(d, QStringLiteral("A5"));
        Presser(d.findChild<QRadioButton*>(QStringLiteral("RBPortrait")));
        taper(d, {100, 100, 100, 100});
        // Return on the field: OK is the dialog's default button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ouvert = d.isVisible() && d.result() != QDialog::Accepted;
        gardees = marges(d);
        if (!ouvert)
            return;
        // The largest the message names for A5 portrait (148 x 210 mm).
        taper(d, {44, 44, 75, 75});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        resultat = d.result();
    });
    Presser(BoutonJournal("BtnPage"));
    ASSERT_TRUE(Exterieur().Scripts.empty());
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(gardees, (QList<int>{100, 100, 100, 100}));
    ASSERT_EQ(Exterieur().Messages.size(), 1u);
    EXPECT_EQ(Exterieur().Messages[0].Texte,
              QStringLiteral("Les marges laissent trop peu de place au texte.\r\rPapier A5, Portrait (148 x 210 mm):\r"
                             " - Gauche + Droite: 88 mm au plus\r - Haut + Bas: 150 mm au plus\r\r"
                             "( Le texte garde au moins 60 mm entre les marges, dans chaque sens. )"));
    EXPECT_EQ(resultat, int(QDialog::Accepted));

    // Taken for the next print, whose pages carry the report's words.
    const QString pdf = Dossier + QStringLiteral("/marges.pdf");
    Exterieur().Scripts.push_back(VersPdf(pdf));
    Presser(BoutonJournal("BtnImprimer"));
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    const QString texte = Outil(QStringLiteral("pdftotext"),
                                {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("[A-Za-z]{4}")))) << texte.toStdString();

    // Back to the first layout for the tests after.
    Exterieur().Scripts.push_back([&](QDialog& d) {
        choisirPapier(d, depart);
        ASSERT_EQ(margesDepart.size(), 4);
        taper(d, {margesDepart[0], margesDepart[1], margesDepart[2], margesDepart[3]});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Presser(BoutonJournal("BtnPage"));
    EXPECT_EQ(Exterieur().Messages.size(), 1u);
}

// The print dialog's own page setup (its "Propriétés") takes margins as wide
// as the paper too: they are refused as "Page" refuses them, with the same
// message, nothing is printed, and the dialog comes back with the margins
// chosen.
TEST_F(JournalImpressionTest, ImprimerRefuseLesMargesSansPlaceDeLaMiseEnPageDuDialogue)
{
    ASSERT_TRUE(Rapport());
    Exterieur().Messages.clear();
    const QString pdf = Dossier + QStringLiteral("/sans_texte.pdf");
    bool proprietes = false;
    Exterieur().Scripts.push_back([&](QDialog& d) {
        ChoisirPdf(d, pdf);
        auto* bouton = d.findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(bouton, nullptr);
        // The properties dialog runs its own loop: driven once it is up.
        QTimer::singleShot(0, &d, [&proprietes] {
            auto* p = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            auto* unite = p->findChild<QComboBox*>(QStringLiteral("unitCombo"));
            auto* boutons = p->findChild<QDialogButtonBox*>();
            std::vector<QDoubleSpinBox*> cotes;
            for (const char* nom : {"leftMargin", "rightMargin"})
                cotes.push_back(p->findChild<QDoubleSpinBox*>(QString::fromLatin1(nom)));
            const auto fermer = qScopeGuard([p] { p->reject(); });
            ASSERT_TRUE(unite && boutons && cotes[0] && cotes[1]);
            // Millimetres, the first unit.
            unite->setFocus();
            QTest::keyClick(unite, Qt::Key_Home);
            for (QDoubleSpinBox* s : cotes) {
                s->setFocus();
                QTest::keyClick(s, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(s, QStringLiteral("150"));
                QTest::keyClick(s, Qt::Key_Tab);
            }
            proprietes = cotes[0]->value() == 150 && cotes[1]->value() == 150;
            Presser(boutons->button(QDialogButtonBox::Ok));
        });
        Presser(bouton);
        PresserImprimer(d);
    });
    QMarginsF revenues;
    Exterieur().Scripts.push_back([&revenues](QDialog& d) {
        auto* dlg = qobject_cast<QPrintDialog*>(&d);
        ASSERT_NE(dlg, nullptr);
        revenues = dlg->printer()->pageLayout().margins(QPageLayout::Millimeter);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Presser(BoutonJournal("BtnImprimer"));
    ASSERT_TRUE(proprietes);
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u'|').toStdString();
    ASSERT_EQ(Exterieur().Messages.size(), 1u);
    const QString& texte = Exterieur().Messages[0].Texte;
    EXPECT_TRUE(texte.startsWith(QStringLiteral("Les marges laissent trop peu de place au texte.\r\rPapier ")))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral(" - Gauche + Droite: "))) << texte.toStdString();
    EXPECT_NEAR(revenues.left(), 150, 0.01);
    EXPECT_NEAR(revenues.right(), 150, 0.01);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// The journal, once minimised, comes back on every route that shows it. The
// Window menu's command restores it and makes it the active window; a new
// report and the editor's key "P" restore it (maximised stays maximised)
// above the editor, which keeps the keys.
TEST_F(JournalImpressionTest, LeJournalReduitRevientParLeMenuEtParUnRapport)
{
    ASSERT_TRUE(Rapport());
    TChild* c = Editeur();
    ASSERT_NE(c, nullptr);
    const auto revenu = [] { return HTMLJournal->isVisible() && !HTMLJournal->isMinimized(); };
    const auto remettre = qScopeGuard([] { HTMLJournal->setWindowState(Qt::WindowNoState); });

    HTMLJournal->showMinimized();
    ASSERT_TRUE(HTMLJournal->isMinimized());
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M46")));
    EXPECT_TRUE(Attendre(revenu, 5000));
    EXPECT_TRUE(Attendre([] { return QApplication::activeWindow() == HTMLJournal; }, 5000));

    const std::vector<std::pair<const char*, std::function<bool()>>> routes = {
        {"rapport", [] { return CliquerMenu(QStringLiteral("M420")); }},
        {"touche P",
         [] {
             Touche(Qt::Key_P);
             return true;
         }},
    };
    for (const auto& [nom, montrer] : routes) {
        SCOPED_TRACE(nom);
        HTMLJournal->showMaximized();
        HTMLJournal->showMinimized();
        ASSERT_TRUE(HTMLJournal->isMinimized());
        Fenetre().activateWindow();
        ASSERT_TRUE(Attendre([] { return QApplication::activeWindow() == &Fenetre(); }, 5000));
        ASSERT_TRUE(montrer());
        EXPECT_TRUE(Attendre(revenu, 5000));
        EXPECT_TRUE(HTMLJournal->isMaximized());
        EXPECT_EQ(QApplication::activeWindow(), &Fenetre());
    }
}

}  // namespace
