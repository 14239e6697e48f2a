// The numbered backup copies of a document through the program: the netlist
// and transfer commands, the e-mail and the auto-save save the document
// first, and on a document the user has not changed those saves keep every
// older copy, whatever they write of the view, the working time, the rule
// check or the clock; a save after a real change shifts them.

#include "programme.h"

#include "foundation/option.h"
#include "foundation/ui/htmljournal.h"
#include "model/folio.h"
#include "model/texte.h"
#include "schematic/exportessai.h"
#include "support/gardevaleur.h"
#include "support/horlogefixe.h"

#include <QFileInfo>
#include <array>

namespace {

using namespace e2e;

constexpr int NbCopies = 5;

/// The divider of the export tests on the first of two sheets, with a text
/// showing the time on the drawing and title-block texts showing the working
/// time and today's date; AMarque, when given, is one more text that tells
/// the version apart.
void EcrireDiviseur(const QString& AChemin, const QString& AMarque = QString())
{
    exportessai::TDoc d;
    exportessai::Diviseur(d);
    d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
    d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 2"), QStringLiteral("02"), 1, 0));
    auto* heure = new TTexte(0, TPoint(5000, 5000), QStringLiteral("08h00"), QString(), 0, PoliceDefaut);
    heure->IndexChamp = 10;
    d.S.ListT.Add(heure);
    auto* duree = new TTexte(0, TPoint(15000, 2000), QStringLiteral("0 h"), QString(), 0, PoliceDefaut);
    duree->IndexChamp = 17;
    d.S.ListFo.Folio(0)->LCartoucheTex.Add(duree);
    auto* date = new TTexte(0, TPoint(15000, 2500), QStringLiteral("05/03/2024"), QString(), 0, PoliceDefaut);
    date->IndexChamp = 7;
    d.S.ListFo.Folio(0)->LCartoucheTex.Add(date);
    if (!AMarque.isEmpty())
        d.S.ListT.Add(new TTexte(0, TPoint(6000, 6000), AMarque, QString(), 0, PoliceDefaut));
    d.S.FileName = AChemin;
    d.S.EcrireFichier();
}

class CopiesTest : public ProgrammeTest
{
protected:
    /// The document "plan.dv5" in a folder of its own, opened through File >
    /// Open; its copies 0 to 5 in ADossierCopies: copy 0 the document as the
    /// program's last save left it, the others older versions, each its own.
    TChild* Ouvrir(const QString& ADossier, const QString& ADossierCopies)
    {
        Fichier = ADossier + QStringLiteral("/plan.dv5");
        Copies = ADossierCopies;
        EcrireDiviseur(Fichier);
        // Saved once by the program: what it writes of a document is its own.
        TChild* c = OuvrirFichier();
        if (!c)
            return nullptr;
        TZone(*c).Clic(TPoint(9000, 9000));
        Touche(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(c->Dirty);
        FermerTout();
        Avant[0] = Octets(Copie(Copies, 0));
        EXPECT_TRUE(Avant[0] == Octets(Fichier));
        for (int n = 1; n <= NbCopies; ++n) {
            EcrireDiviseur(Copie(Copies, n), QStringLiteral("version %1").arg(n));
            Avant[size_t(n)] = Octets(Copie(Copies, n));
        }
        return OuvrirFichier();
    }

    TChild* OuvrirFichier()
    {
        TChild* c = OuvrirParLeMenu(Fichier);
        if (!c || c->Sch->FileName != Fichier) {
            ADD_FAILURE() << "not opened: " << Exterieur().Textes().join(u'|').toStdString();
            return nullptr;
        }
        EXPECT_FALSE(c->Dirty);
        return c;
    }

    static QString Copie(const QString& ADossier, int n)
    {
        return ADossier + QStringLiteral("/plan-%1-dv5.bak").arg(n);
    }

    /// Every copy as it was, and no new one.
    void CopiesIntactes() const
    {
        for (int n = 0; n <= NbCopies; ++n)
            EXPECT_TRUE(Octets(Copie(Copies, n)) == Avant[size_t(n)]) << "copy " << n << " changed or gone";
        EXPECT_FALSE(QFileInfo::exists(Copie(Copies, NbCopies + 1)));
    }

    QString Fichier;
    QString Copies;
    std::array<QByteArray, NbCopies + 1> Avant;
};

/// The netlist and transfer items of the Transfert menu.
const char* const ItemsNetlist[] = {"M460", "M470", "M450", "M440", "dxBB455"};

TEST_F(CopiesTest, LesCommandesSurUnDocumentInchangeGardentLesCopies)
{
    // Five numbered copies beside the document, then in the backup folder.
    // The document opened through File > Open and not changed: the view
    // moved (sheet view, scroll, the other sheet), time worked, the title
    // block refreshed by a print the next day, the rule check run by the
    // first netlist; each netlist and transfer item, the e-mail and the
    // auto-save after a click on an empty spot save it, and the document's
    // file is written, but every copy stays as it was. Then a sheet added
    // and Ctrl+S: each copy moves up one place and copy 0 is the document.
    struct Cas
    {
        const char* nom;
        bool dossierSauvegarde;
    };
    const Cas cas[] = {{"beside the document", false}, {"in the backup folder", true}};
    const TGardeValeur<QString> repBak(OptionDossier.DV_RepBak);
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Options.Bak.Plusieurs = true;
        Options.Bak.NbFichiers = NbCopies;
        Options.Bak.Confirmer = false;
        Options.Bak.AutreDossier = k.dossierSauvegarde;
        const QString dossier = NouveauDossier(QStringLiteral("copies_%1").arg(int(k.dossierSauvegarde)));
        const QString copies = k.dossierSauvegarde ? NouveauDossier(QStringLiteral("copies_sauvegarde")) : dossier;
        OptionDossier.DV_RepBak = copies + u'/';
        TChild* c = Ouvrir(dossier, copies);
        ASSERT_NE(c, nullptr);
        const QByteArray ouvert = Octets(Fichier);
        TZone zone(*c);

        for (const char* item : ItemsNetlist) {
            SCOPED_TRACE(item);
            // The view and time worked, as the user's hand moves.
            ASSERT_TRUE(Cliquer(QStringLiteral("dxBB206")));
            Touche(Qt::Key_Right);
            zone.Aller(TPoint(8000, 8000));
            c->TimerCompteurTimer();
            ASSERT_TRUE(CliquerMenu(QString::fromLatin1(item)));
            CopiesIntactes();
        }
        EXPECT_TRUE(c->Sch->ParamT.VerifOK);
        EXPECT_GT(c->Sch->Compteur.Compteur, 0);

        // The title block shows the date, the time and the working time of
        // the print, the next day.
        horloge.Quand = horloge.Quand.addDays(1).addSecs(3600);
        ASSERT_TRUE(Cliquer(QStringLiteral("M12")));
        Touche(Qt::Key_PageDown);
        ASSERT_EQ(c->Sch->Dive.FActif, 1);
        const QByteArray avantMail = Octets(Fichier);
        ASSERT_TRUE(Cliquer(QStringLiteral("ComEnvoyer")));
        EXPECT_FALSE(Octets(Fichier) == avantMail) << "the e-mail did not save";
        CopiesIntactes();

        Touche(Qt::Key_PageUp);
        zone.Clic(TPoint(9000, 9000));
        ASSERT_TRUE(c->Dirty);
        Fenetre().Timer2Timer();
        EXPECT_FALSE(c->Dirty);
        CopiesIntactes();

        // The saves wrote the document: its view, working time and clock.
        const QByteArray sauve = Octets(Fichier);
        EXPECT_FALSE(sauve == ouvert);
        EXPECT_EQ(Exterieur().Textes().filter(QStringLiteral("sauvegard"), Qt::CaseInsensitive), QStringList())
            << Exterieur().Textes().join(u'|').toStdString();

        // A real change.
        ASSERT_TRUE(AjouterFeuilleParLeMenu());
        ASSERT_EQ(c->Sch->ListFo.Count(), 3);
        Touche(Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(c->Dirty);
        for (int n = 0; n < NbCopies; ++n)
            EXPECT_TRUE(Octets(Copie(copies, n + 1)) == Avant[size_t(n)]) << "copy " << n << " not shifted";
        EXPECT_TRUE(Octets(Copie(copies, 0)) == Octets(Fichier));
        EXPECT_FALSE(Octets(Fichier) == sauve);
        EXPECT_FALSE(QFileInfo::exists(Copie(copies, NbCopies + 1)));
        if (k.dossierSauvegarde) {
            EXPECT_FALSE(QFileInfo::exists(Copie(dossier, 0)));
        }
        HTMLJournal->hide();
        FermerTout();
    }
}

}  // namespace
