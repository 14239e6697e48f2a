/*
 * Support for the main-window tests. Attendre polls the event loop. TBureauEssai points
 * XDG_DATA_HOME at a temporary folder and hands recording functions to the desktop tool services.
 * MDITest and MDIDeuxDocuments build a shown TMDI over document files they write.
 * TCibleEnregistreuse and TEnregistreurCommandes turn editor commands into recorded call strings,
 * kept in two parallel lists of calls and target windows. MDITest members are built in declaration
 * order, so Bureau exists before SetUp associates ".dv5" with the program.
 */
#pragma once

// Helpers of the main window's tests: a fixture with temporary folders,
// default options and a recording message sink, and document files.

#include "editor/child.h"
#include "foundation/associationfichier.h"
#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/schema.h"
#include "shell/commandes.h"
#include "shell/etatprogramme.h"
#include "shell/mdi.h"

#include "support/affichagetypes.h"
#include "support/choixfichier.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include "generateurschema.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

/// Lets the event loop run until the condition holds; false when it still
/// does not after `ms` milliseconds.
template <class F>
bool Attendre(F condition, int ms = 30000)
{
    // The deadline starts at the call. The condition is checked before each wait, so a condition
    // already true returns at once without running the loop.
    const QDeadlineTimer limite(ms);
    while (!condition()) {
        if (limite.hasExpired())
            return false;
        // Each 10 ms wait processes events between checks, so the total can pass `ms` by about one
        // wait.
        QTest::qWait(10);
    }
    return true;
}

/// The desktop's tools and data folder while it lives: XDG_DATA_HOME in a
/// temporary folder, the tools scripted (nothing runs). By default ".dv5"
/// is associated with the program file, as on a machine where the program
/// was installed; Associer changes that.
class TBureauEssai
{
public:
    TBureauEssai()
    {
        // FAncien was read at member initialisation, before this line changes the variable, so the
        // destructor restores the caller's value. The applications folder is created so Associer
        // can write into it.
        qputenv("XDG_DATA_HOME", FDonnees.path().toUtf8());
        QDir().mkpath(FDonnees.path() + QStringLiteral("/applications"));
    }
    ~TBureauEssai()
    {
        // qgetenv gives a null array for an unset variable, so an unset variable is unset again,
        // and one set to an empty value is restored as empty.
        if (FAncien.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", FAncien);
    }
    TBureauEssai(const TBureauEssai&) = delete;
    TBureauEssai& operator=(const TBureauEssai&) = delete;

    /// The entry the query answers, with this Exec line; an empty entry name
    /// answers no default application.
    void Associer(const QString& AEntree, const QString& AExec)
    {
        // Entree is kept even when empty; the read service answers with it.
        Entree = AEntree;
        if (AEntree.isEmpty())
            return;
        QFile f(FDonnees.path() + QStringLiteral("/applications/") + AEntree);
        // Writes a minimal desktop entry carrying the given Exec line.
        if (f.open(QIODevice::WriteOnly))
            f.write((QStringLiteral("[Desktop Entry]\nType=Application\nName=X\nExec=") + AExec + u'\n').toUtf8());
    }
    /// Associated with the running program file.
    void AssocierAuProgramme()
    {
        // The Exec line is the running program file in desktop-argument form followed by " %f".
        Associer(QStringLiteral("ferolane-dravolin.desktop"),
                 ArgumentExecBureau(FichierProgramme()) + QStringLiteral(" %f"));
    }

    QString Entree;
    /// Every tool run: the program and its arguments joined by spaces.
    QStringList Appels;
    /// The exit code of the tools that write.
    int CodeEcriture = 0;

private:
    QTemporaryDir FDonnees;
    QByteArray FAncien = qgetenv("XDG_DATA_HOME");
    // The read service records the call, outputs Entree followed by a newline (empty output when
    // Entree is empty) and always returns 0.
    TGardeService<int(const QString&, const QStringList&, QString&)> FLecture{
        ServiceLectureOutilBureau(), [this](const QString& p, const QStringList& a, QString& sortie) {
            Appels << (p + u' ' + a.join(u' '));
            sortie = Entree.isEmpty() ? QString() : Entree + u'\n';
            return 0;
        }};
    // The write service records the call and returns CodeEcriture, which a test sets before the
    // tool runs.
    TGardeService<int(const QString&, const QStringList&)> FEcriture{ServiceExecuteurOutilBureau(),
                                                                     [this](const QString& p, const QStringList& a) {
                                                                         Appels << (p + u' ' + a.join(u' '));
                                                                         return CodeEcriture;
                                                                     }};
};

class MDITest : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        InitOptions(Options);
        // Each test starts with ".dv5" associated with the program; a test calls Associer to
        // change that.
        Bureau.AssocierAuProgramme();
    }

    /// The main window, created and shown at a fixed size.
    std::unique_ptr<TMDI> CreerMDI()
    {
        auto m = std::make_unique<TMDI>();
        m->resize(1200, 800);
        m->show();
        // What the start tells once the program is free (the question about
        // the association) comes within the next turns of the loop.
        for (int tour = 0; tour < 3; ++tour)
            QApplication::processEvents();
        return m;
    }

    QString Chemin(const QString& ANom) const { return Sortie.path() + u'/' + ANom; }

    static void EcrireDocument(const QString& AChemin, int ANbFeuilles = 2)
    {
        auto s = GenererSchemaFeuillesA4(ANbFeuilles, 2, 3);
        s->FileName = AChemin;
        s->EcrireFichier();
    }

    TDossiersTemporaires Dossiers;
    TBureauEssai Bureau;
    TEnregistreurMessages Messages;
    // PremierClicOuvreDernier and SauverBarresEnSortie are held at true for each test.
    TGardeValeur<bool> GardeClic{PremierClicOuvreDernier, true};
    TGardeValeur<bool> GardeBarres{SauverBarresEnSortie, true};
    QTemporaryDir Sortie;
};

/// The main window with two documents open, "a.dv5" active over "b.dv5",
/// each the ladder GenererSchemaFeuillesA4(1, 2, 3) at zoom 1 scrolled to its
/// top left: where a mode or a shared object could cross windows.
class MDIDeuxDocuments : public MDITest
{
protected:
    void SetUp() override
    {
        MDITest::SetUp();
        M = CreerMDI();
        M->activateWindow();
        // B is opened before A, so A, the last opened, is the window SetUp requires to be active.
        B = OuvrirEchelle(QStringLiteral("b.dv5"));
        A = OuvrirEchelle(QStringLiteral("a.dv5"));
        ASSERT_TRUE(A && B);
        ASSERT_EQ(M->ChildActif(), A);
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown runs.
        M.reset();
        MDITest::TearDown();
    }

    TChild* OuvrirEchelle(const QString& ANom)
    {
        // Each call writes its own file under Sortie, then opens it.
        const QString doc = Chemin(ANom);
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = doc;
        s->EcrireFichier();
        TChild* c = M->OuvrirSchemaAjuste(doc);
        // Null when the open fails; the ASSERT in SetUp then stops the test.
        if (!c)
            return nullptr;
        // Zoom 1 and scroll bars at 0 make window coordinates predictable; processEvents lets the
        // change take effect before returning.
        c->ChangerZoom(1, true, false);
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        return c;
    }
    /// The window made active as a click on it does, its drawing area with
    /// the focus.
    void Activer(TChild& c)
    {
        // The MDI subwindow is the child's parent widget.
        M->ZoneMDI->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c.parentWidget()));
        c.SB->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(M->ChildActif(), &c);
    }

    std::unique_ptr<TMDI> M;
    TChild* A = nullptr;
    TChild* B = nullptr;
};

/// An editor window that records what the commands call on it, in the form
/// "Method(arguments)", instead of running it.
class TCibleEnregistreuse final : public ICibleChild
{
public:
    // Holds references to lists the caller owns, so those lists must outlive this object.
    TCibleEnregistreuse(TChild& AChild, QStringList& AAppels, QList<TChild*>& AFenetres)
        : C(AChild), Appels(AAppels), Fenetres(AFenetres)
    {
    }

    bool MenuFichierSauver(bool AShowWait) override
    {
        // Every bool method returns true through Noter, so callers always see success.
        return Noter(QStringLiteral("MenuFichierSauver(%1)").arg(B(AShowWait)));
    }
    bool MenuFichierSauverSous() override { return Noter(QStringLiteral("MenuFichierSauverSous()")); }
    void MenuMiseEnPage() override { Noter(QStringLiteral("MenuMiseEnPage()")); }
    void Btn_Print() override { Noter(QStringLiteral("Btn_Print()")); }
    void MenuEffacerSurbrillance() override { Noter(QStringLiteral("MenuEffacerSurbrillance()")); }
    void MenuNouveauFolio() override { Noter(QStringLiteral("MenuNouveauFolio()")); }
    void MenuChangerNomFolio() override { Noter(QStringLiteral("MenuChangerNomFolio()")); }
    void MenuClasserFolio() override { Noter(QStringLiteral("MenuClasserFolio()")); }
    void MenuEffacerFolio() override { Noter(QStringLiteral("MenuEffacerFolio()")); }
    void MenuSupprimerFolio() override { Noter(QStringLiteral("MenuSupprimerFolio()")); }
    void MenuDupliquerFolio() override { Noter(QStringLiteral("MenuDupliquerFolio()")); }
    void MenuInsererFolio() override { Noter(QStringLiteral("MenuInsererFolio()")); }
    void MenuModifierStyleChamp(int ch) override { Noter(QStringLiteral("MenuModifierStyleChamp(%1)").arg(ch)); }
    void MenuRepositionnerChamp() override { Noter(QStringLiteral("MenuRepositionnerChamp()")); }
    void MenuCartoucheSupprimer() override { Noter(QStringLiteral("MenuCartoucheSupprimer()")); }
    void MenuCartoucheIntegrer() override { Noter(QStringLiteral("MenuCartoucheIntegrer()")); }
    void MenuNumeroterSymbole() override { Noter(QStringLiteral("MenuNumeroterSymbole()")); }
    void MenuModifierSchema() override { Noter(QStringLiteral("MenuModifierSchema()")); }
    void MenuNumeroterLabel() override { Noter(QStringLiteral("MenuNumeroterLabel()")); }
    void MenuGestionnaireDeLien() override { Noter(QStringLiteral("MenuGestionnaireDeLien()")); }
    void MenuCartoucheEditer() override { Noter(QStringLiteral("MenuCartoucheEditer()")); }
    void MenuCadreRepere() override { Noter(QStringLiteral("MenuCadreRepere()")); }
    void MenuOuvrirRTF() override { Noter(QStringLiteral("MenuOuvrirRTF()")); }
    void MenuEnvoyerMail() override { Noter(QStringLiteral("MenuEnvoyerMail()")); }
    void Btn_Info() override { Noter(QStringLiteral("Btn_Info()")); }
    void MenuModifierChamp(int Ch, bool AVisible) override
    {
        Noter(QStringLiteral("MenuModifierChamp(%1, %2)").arg(Ch).arg(AVisible ? "true" : "false"));
    }
    void MenuModifierBrocheNum(bool AVisible) override
    {
        Noter(QStringLiteral("MenuModifierBrocheNum(%1)").arg(AVisible ? "true" : "false"));
    }
    void MenuEditionAnnuler(bool ATerminerModeAvant) override
    {
        Noter(QStringLiteral("MenuEditionAnnuler(%1)").arg(ATerminerModeAvant ? "true" : "false"));
    }
    void Fermer() override { Noter(QStringLiteral("Fermer()")); }
    void Rafraichir(bool Scroll) override { Noter(QStringLiteral("Rafraichir(%1)").arg(B(Scroll))); }
    void Btn_VuePr() override { Noter(QStringLiteral("Btn_VuePr()")); }
    void Btn_VueEntier() override { Noter(QStringLiteral("Btn_VueEntier()")); }
    void Btn_VueFeu() override { Noter(QStringLiteral("Btn_VueFeu()")); }
    void AfficherCacherRegle() override { Noter(QStringLiteral("AfficherCacherRegle()")); }
    void ChangerUnite(TUnite U) override { Noter(QStringLiteral("ChangerUnite(%1)").arg(int(U))); }
    bool ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran) override
    {
        // For example, ChangerZoom(1.5, true, false) records "ChangerZoom(1.5,true,false)", with
        // no spaces, unlike MenuModifierChamp which uses ", ".
        return Noter(QStringLiteral("ChangerZoom(%1,%2,%3)").arg(Z).arg(B(UpdateBtn), B(CentreEcran)));
    }
    void MemoriserVueOld() override { Noter(QStringLiteral("MemoriserVueOld()")); }
    void ChangerAccro(int Index, bool DRegle) override
    {
        Noter(QStringLiteral("ChangerAccro(%1,%2)").arg(Index).arg(B(DRegle)));
    }
    void ChangerFolio(int Index) override { Noter(QStringLiteral("ChangerFolio(%1)").arg(Index)); }
    void Panel2Click(Qt::MouseButton Button) override
    {
        // Only the left button is told apart from the others.
        Noter(QStringLiteral("Panel2Click(%1)").arg(Button == Qt::LeftButton ? "gauche" : "autre"));
    }
    void BtnSB(int Tag, bool Down, TMode M) override
    {
        Noter(QStringLiteral("BtnSB(%1,%2,%3)").arg(Tag).arg(B(Down)).arg(int(M)));
    }
    // The point is not recorded.
    void MontrerMenuRegle(QPoint) override { Noter(QStringLiteral("MontrerMenuRegle()")); }
    void MenuParametreTransfert() override { Noter(QStringLiteral("MenuParametreTransfert()")); }
    void MenuCommandOstrune() override { Noter(QStringLiteral("MenuCommandOstrune()")); }
    void MenuVRE() override { Noter(QStringLiteral("MenuVRE()")); }
    void MenuEffacerVRE() override { Noter(QStringLiteral("MenuEffacerVRE()")); }
    void MenuCreerFichierTRA() override { Noter(QStringLiteral("MenuCreerFichierTRA()")); }
    void MenuCreerFichierCalay() override { Noter(QStringLiteral("MenuCreerFichierCalay()")); }
    void MenuCreerFichierCIR() override { Noter(QStringLiteral("MenuCreerFichierCIR()")); }
    void MenuTransfertMK() override { Noter(QStringLiteral("MenuTransfertMK()")); }
    void MenuTransfertOstrune() override { Noter(QStringLiteral("MenuTransfertOstrune()")); }
    void Btn_Chercher() override { Noter(QStringLiteral("Btn_Chercher()")); }
    void MenuListeC() override { Noter(QStringLiteral("MenuListeC()")); }
    void MenuEditerSymbole() override { Noter(QStringLiteral("MenuEditerSymbole()")); }
    void Btn_Taille(int Tag) override { Noter(QStringLiteral("Btn_Taille(%1)").arg(Tag)); }
    void Btn_NewSymbole100() override { Noter(QStringLiteral("Btn_NewSymbole100()")); }
    void Btn_NewSymbole135() override { Noter(QStringLiteral("Btn_NewSymbole135()")); }
    void Btn_Texte() override { Noter(QStringLiteral("Btn_Texte()")); }
    void Btn_Style() override { Noter(QStringLiteral("Btn_Style()")); }
    void Btn_ZoneT() override { Noter(QStringLiteral("Btn_ZoneT()")); }
    void Btn_ZoneN() override { Noter(QStringLiteral("Btn_ZoneN()")); }
    void MenuCopierBlock() override { Noter(QStringLiteral("MenuCopierBlock()")); }
    void MenuCouperBlock() override { Noter(QStringLiteral("MenuCouperBlock()")); }
    void MenuCollerBlock() override { Noter(QStringLiteral("MenuCollerBlock()")); }
    void MenuCopierSchemaEntier() override { Noter(QStringLiteral("MenuCopierSchemaEntier()")); }
    void Btn_BlockLire() override { Noter(QStringLiteral("Btn_BlockLire()")); }
    void Btn_Image() override { Noter(QStringLiteral("Btn_Image()")); }

private:
    static QString B(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
    // Appels and Fenetres grow together, so index i in one matches index i in the other.
    bool Noter(const QString& AAppel)
    {
        Appels << AAppel;
        Fenetres << &C;
        return true;
    }

    TChild& C;
    QStringList& Appels;
    QList<TChild*>& Fenetres;
};

/// While it lives, the commands reach recording editor windows.
struct TEnregistreurCommandes
{
    QStringList Appels;
    QList<TChild*> Fenetres;
    // Vider clears both lists together to keep them aligned.
    void Vider()
    {
        Appels.clear();
        Fenetres.clear();
    }
    // Each service call builds a new TCibleEnregistreuse over the given window and this object's
    // lists, so this object must outlive every target it hands out.
    TGardeService<std::unique_ptr<ICibleChild>(TChild&)> Garde{
        ServiceCibleChild(), [this](TChild& c) -> std::unique_ptr<ICibleChild> {
            return std::make_unique<TCibleEnregistreuse>(c, Appels, Fenetres);
        }};
};
