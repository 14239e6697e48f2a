#pragma once

// Helpers of the editor window's tests: a recording main window, a fixture
// that puts the options, the folders and the journal in a known state, and
// document files written for the tests.

#include "editor/child.h"
#include "editor/mdiediteur.h"
#include "foundation/ansi.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/page.h"
#include "schematic/schema.h"

#include "support/affichagetypes.h"
#include "support/choixfichier.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include "generateurschema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>
#include <map>
#include <memory>

/// The main window as a recorder of what the editor asks of it.
class MDIEditeurFactice final : public IMDIEditeur
{
public:
    void SetBtnZoom(double AZoom) override { Zooms.push_back(AZoom); }
    void SetBtnAccro(int AIndex) override { Accros.push_back(AIndex); }
    void InitBtnListeFolio(TSchema* ASchema, bool) override { ListesFolio.push_back(ASchema); }
    void ForcerListeFolio() override { ++NbForcerListeFolio; }
    void InitTool(TSchema* ASch, bool, bool) override { Outils.push_back(ASch); }
    void ShowItems(bool AShow) override { ShowItemsAppels.push_back(AShow); }
    void ReleverTousLesBouton() override { ++NbRelever; }
    void PositionnerBoutonsMode(int ATag) override { BoutonsMode.push_back(ATag); }
    void ActiverBoutonSauver(bool AActif) override { BoutonSauver = AActif; }
    void ActualiserBoutonAnnuler(bool AValide, const QString& ALegende) override
    {
        AnnulerValide = AValide;
        LegendeAnnuler = ALegende;
    }
    void AjouterFenetreListe(TChild* AChild, const QString& ANom) override { Fenetres[AChild] = ANom; }
    void EnleverFenetreListe(TChild* AChild) override { Fenetres.erase(AChild); }
    void ActualiserListeFenetre(TChild* AChild, const QString& ANom) override
    {
        if (Fenetres.count(AChild))
            Fenetres[AChild] = ANom;
    }
    void AjouterDernierFichier(const QString& ANomFichier) override { DerniersFichiers.push_back(ANomFichier); }
    void AjouterDernierDossier(const QString& ANomDossier) override { DerniersDossiers.push_back(ANomDossier); }
    void ApercuFichier_LireImageApercu() override { ++NbApercus; }
    void EcrirePanneau(int AIndex, const QString& ATexte) override { Panneaux[AIndex] = ATexte; }
    void ColorerPanneau(int AIndex, int AEtat) override { Couleurs[AIndex] = AEtat; }
    void RedemarrerTimerMessage() override { ++NbTimerMessage; }
    void AfficherMenuAction(QPoint APosition) override { MenusAction.push_back(APosition); }

    std::vector<double> Zooms;
    std::vector<int> Accros;
    std::vector<TSchema*> ListesFolio;
    int NbForcerListeFolio = 0;
    std::vector<TSchema*> Outils;
    std::vector<bool> ShowItemsAppels;
    int NbRelever = 0;
    std::vector<int> BoutonsMode;
    bool BoutonSauver = false;
    bool AnnulerValide = false;
    QString LegendeAnnuler;
    std::map<TChild*, QString> Fenetres;
    std::vector<QString> DerniersFichiers;
    std::vector<QString> DerniersDossiers;
    int NbApercus = 0;
    std::map<int, QString> Panneaux;
    std::map<int, int> Couleurs;
    int NbTimerMessage = 0;
    std::vector<QPoint> MenusAction;
};

/// The tools' state of a window, which only the tools touch.
class TEssaiChild
{
public:
    explicit TEssaiChild(TChild& c) : C(c) {}
    bool& Valide() { return C.Valide; }
    TSymbole*& S1_mem() { return C.S1_mem; }
    TFilBus*& F1_mem() { return C.F1_mem; }
    TTexte*& T_mem() { return C.T_mem; }
    TZoneNote*& Zn_mem() { return C.Zn_mem; }
    TBroche*& B_mem() { return C.B_mem; }
    TJonction*& J_mem() { return C.J_mem; }
    TLabele*& L_mem() { return C.L_mem; }
    TEntreBus*& E_mem() { return C.E_mem; }
    TDessinDaT*& Dat_mem() { return C.Dat_mem; }
    TDessinDsT*& Dst_mem() { return C.Dst_mem; }
    TListFBu& LFil() { return C.LFil; }
    TListObjet& ListT3() { return C.ListT3; }
    TEntreBus& Ent1() { return *C.Ent1; }
    TEntreBus& Ent2() { return *C.Ent2; }

private:
    TChild& C;
};

/// The mouse on a window's drawing area, at model points, as a user moves
/// it.
namespace souris {

inline QWidget* Zone(TChild& c)
{
    return c.SB->viewport();
}
inline QPoint Pixel(TChild& c, TPoint p)
{
    TPoint e;
    c.SchemaVersEcran(p, e);
    return QPoint(e.X, e.Y);
}
/// A move without buttons, sent to the window's own drawing area: with
/// two windows open the pointer of QTest::mouseMove reaches the one on
/// top.
inline void Survoler(TChild& c, TPoint p)
{
    QMouseEvent e(QEvent::MouseMove, Pixel(c, p), Zone(c)->mapToGlobal(Pixel(c, p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(Zone(c), &e);
}
inline void Clic(TChild& c, TPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    Survoler(c, p);
    QTest::mouseClick(Zone(c), b, {}, Pixel(c, p));
}
/// A drag with the left button from de to a, released there (QTest gives
/// moves no buttons, so the held moves are sent as events).
inline void Tirer(TChild& c, TPoint de, TPoint a)
{
    Survoler(c, de);
    QTest::mousePress(Zone(c), Qt::LeftButton, {}, Pixel(c, de));
    for (TPoint p : {TPoint((de.X + a.X) / 2, (de.Y + a.Y) / 2), a}) {
        QMouseEvent e(QEvent::MouseMove, Pixel(c, p), Zone(c)->mapToGlobal(Pixel(c, p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(Zone(c), &e);
    }
    QTest::mouseRelease(Zone(c), Qt::LeftButton, {}, Pixel(c, a));
}

}  // namespace souris

/// Installs a printer for the life of a test, then restores the previous one.
struct ImprimanteEssai
{
    explicit ImprimanteEssai(TDecalagesImprimante d)
        : Garde(ServiceFournisseurImprimante(), [d](TDecalagesImprimante& r) {
              r = d;
              return true;
          })
    {
    }
    TGardeService<bool(TDecalagesImprimante&)> Garde;
};

/// Default options, temporary folders, an empty journal and a recording main
/// window while a test runs.
class ChildTest : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        InitOptions(Options);
        EtatEditeur = TEtatEditeur{};
        Journal.Initialiser();
        JournalOperationEnCours(QString());
    }

    /// A window as the main window creates it, shown at a fixed size.
    std::unique_ptr<TChild> Creer(int Param, const QString& S1, const QString& S2 = QString(), bool ajout = false)
    {
        auto c = std::make_unique<TChild>(nullptr, Param, S1, S2, ajout);
        Montrer(*c);
        return c;
    }
    static void Montrer(TChild& c)
    {
        c.resize(823, 623);
        c.show();
        QApplication::processEvents();
    }

    /// A path in the test's folder.
    QString Chemin(const QString& ANom) const { return Sortie.path() + u'/' + ANom; }

    /// Writes a generated document of ANbFeuilles small sheets to AChemin.
    static void EcrireDocument(const QString& AChemin, int ANbFeuilles = 2)
    {
        auto s = GenererSchemaFeuillesA4(ANbFeuilles, 2, 3);
        s->FileName = AChemin;
        s->EcrireFichier();
    }

    /// The texts of the journal's paragraphs and titles, in order.
    static QStringList TextesJournal()
    {
        QStringList t;
        for (const QString& l : Journal.HTML)
            if (l.startsWith(QStringLiteral("<p")) || l.startsWith(QStringLiteral("<h1"))
                || l.startsWith(QStringLiteral("<h2")) || l.startsWith(QStringLiteral("<table")))
                t.append(QTextDocumentFragment::fromHtml(l).toPlainText());
        return t;
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    MDIEditeurFactice MDI;
    TGardeService<IMDIEditeur*()> GardeMDI{ServiceMDIEditeur(), [this]() -> IMDIEditeur* { return &MDI; }};
    QTemporaryDir Sortie;
};
