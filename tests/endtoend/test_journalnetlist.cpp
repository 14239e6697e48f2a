// The operation journal of the netlist commands, through the window: the
// texts that Windows-1252 changes in a netlist are named there (a path it
// lacks characters of is not one of them), a netlist in which two names would
// become one is refused; a netlist that is not written (no connection, a
// save declined, a file the system refuses) is never told a success, and
// nothing is started on it; and the header of a report starts the wait
// window's chronometer again.

#include "programme.h"

#include "editor/annuler.h"
#include "foundation/ansi.h"
#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/ui/htmljournal.h"
#include "foundation/ui/wait.h"
#include "model/folio.h"
#include "schematic/commandesnetlist.h"
#include "schematic/netlistcalay.h"
#include "support/echecsecriture.h"
#include "support/gardevaleur.h"
#include "support/horlogefixe.h"

#include "schematic/exportessai.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QUrl>

namespace {

using namespace e2e;

/// A one-sheet document drawn by ARemplir, written in a folder of its own and
/// opened through File > Open.
TChild* OuvrirDocument(const QString& ADossier, const QString& ANom, void (*ARemplir)(exportessai::TDoc&))
{
    const QString doc = NouveauDossier(ADossier) + u'/' + ANom;
    {
        exportessai::TDoc d;
        ARemplir(d);
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
        d.S.FileName = doc;
        d.S.EcrireFichier();
    }
    return OuvrirParLeMenu(doc);
}

/// The divider of the export tests.
TChild* OuvrirDiviseur(const QString& ADossier)
{
    return OuvrirDocument(ADossier, QStringLiteral("diviseur.dv5"),
                          [](exportessai::TDoc& d) { exportessai::Diviseur(d); });
}

/// Two resistors and two supplies, and not one wire.
TChild* OuvrirSansFil(const QString& ADossier)
{
    return OuvrirDocument(ADossier, QStringLiteral("sansfil.dv5"), [](exportessai::TDoc& d) {
        exportessai::Dipole(d, QStringLiteral("R1"), QStringLiteral("10k"), TPoint(1000, 1000), TPoint(2000, 1000));
        exportessai::Dipole(d, QStringLiteral("R2"), QStringLiteral("10k"), TPoint(3000, 1000), TPoint(3000, 2000));
        exportessai::Alim(d, QStringLiteral("VCC"), QStringLiteral("10"), TPoint(5000, 500));
        exportessai::Alim(d, QStringLiteral("GND"), QString(), TPoint(5000, 2500));
    });
}

/// The text of the journal page the window shows.
QString PageJournal()
{
    auto* journal = qobject_cast<THTMLJournal*>(HTMLJournal);
    auto* page = journal ? journal->findChild<QTextBrowser*>() : nullptr;
    return page ? page->toPlainText() : QString();
}

TEST_F(ProgrammeTest, LesTextesQueWindows1252ChangeSontNommesAuJournal)
{
    TChild* c = OuvrirDiviseur(QStringLiteral("ansi"));
    ASSERT_NE(c, nullptr);
    // As typed in the symbol's and the label's dialogs.
    c->Sch->ListS.GetSymbole(0)->Champ[2].Text = QStringLiteral("10kΩ");
    c->Sch->ListLa.Label(0)->Text = QStringLiteral("OUTα");
    c->FichierSale();

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M460")));
    const QString cir = NomFichierCIR(*c->Sch);
    EXPECT_TRUE(Octets(cir).contains("R1 VCC OUT? 10k?")) << Octets(cir).constData();
    QString page = PageJournal();
    EXPECT_TRUE(page.contains(QStringLiteral("« 10kΩ » devient « 10k? »"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("« OUTα » devient « OUT? »"))) << page.toStdString();
    EXPECT_TRUE(Exterieur().Textes().join(u'|').contains(QStringLiteral("Nombre d'avertissements: 1")))
        << Exterieur().Textes().join(u'|').toStdString();

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M450")));
    EXPECT_TRUE(Octets(NomFichierTRA(*c->Sch)).contains(EnAnsi(QStringLiteral("·10k?·"))));
    page = PageJournal();
    EXPECT_TRUE(page.contains(QStringLiteral("« 10kΩ » devient « 10k? »"))) << page.toStdString();
    HTMLJournal->hide();
}

TEST_F(ProgrammeTest, DeuxNomsQueWindows1252ConfondraitRefusentLaNetlist)
{
    TChild* c = OuvrirDiviseur(QStringLiteral("confondus"));
    ASSERT_NE(c, nullptr);
    c->Sch->ListS.GetSymbole(0)->Champ[1].Text = QStringLiteral("RΩ");
    c->Sch->ListS.GetSymbole(1)->Champ[1].Text = QStringLiteral("Rψ");
    c->FichierSale();

    // The netlist folder is shared with the other tests' dividers.
    const QString net = NomFichierCalayNet(*c->Sch);
    for (const QString& f : {net, NomFichierCalayCmp(net), NomFichierTRA(*c->Sch)})
        QFile::remove(f);

    const QString refus = QStringLiteral("« RΩ » et « Rψ » y deviennent tous deux « R? »");
    ASSERT_TRUE(CliquerMenu(QStringLiteral("dxBB455")));
    EXPECT_FALSE(QFileInfo::exists(net));
    EXPECT_FALSE(QFileInfo::exists(NomFichierCalayCmp(net)));
    EXPECT_TRUE(Exterieur().Textes().contains(QStringLiteral("Erreur lors de la création de la netlist Callay.\r"
                                                             "Consulter le Journal pour plus de détails.")))
        << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_TRUE(PageJournal().contains(refus)) << PageJournal().toStdString();

    ASSERT_TRUE(CliquerMenu(QStringLiteral("M450")));
    EXPECT_FALSE(QFileInfo::exists(NomFichierTRA(*c->Sch)));
    EXPECT_TRUE(PageJournal().contains(QStringLiteral("Le fichier TRA n'est donc pas créé.")));

    Exterieur().Vider();
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M460")));
    EXPECT_FALSE(QFileInfo::exists(NomFichierCIR(*c->Sch)));
    EXPECT_TRUE(PageJournal().contains(refus)) << PageJournal().toStdString();
    EXPECT_TRUE(Exterieur().Textes().join(u'|').contains(QStringLiteral("Nombre d'erreurs fatales: 1")))
        << Exterieur().Textes().join(u'|').toStdString();
    HTMLJournal->hide();
}

/// The netlist and transfer items of the Transfert menu.
const char* const ItemsNetlist[] = {"M460", "M470", "M450", "M440", "dxBB455"};

/// Every file those items write for the window's document.
QStringList FichiersNetlist(const TChild& C)
{
    const QString net = NomFichierCalayNet(*C.Sch);
    return {NomFichierCIR(*C.Sch), NomFichierTRA(*C.Sch), net, NomFichierCalayCmp(net)};
}

TEST_F(ProgrammeTest, UnDossierQueWindows1252NAPasNeDonneAucunAvertissement)
{
    // A document in ~/Проекты/драйвер, named in Cyrillic, and a netlist
    // folder named so too: the netlist and transfer items write their files
    // with no warning box and no warning in their reports; each file names
    // itself by its URL, and the simulator's head names the netlist escaped.
    TGardeValeur<QString> repNet(OptionDossier.MK_RepNet, NouveauDossier(QStringLiteral("Проекты/netlist")) + u'/');
    TGardeValeur<bool> ostrune(Options.Cir.FormatSimulateur, true);
    const QString doc = NouveauDossier(QStringLiteral("Проекты/драйвер")) + QStringLiteral("/фильтр.dv5");
    {
        exportessai::TDoc d;
        exportessai::Diviseur(d);
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
        d.S.FileName = doc;
        d.S.EcrireFichier();
    }
    // Typed into File > Open key by key, each key with the character a
    // keyboard layout for the path's letters gives: QTest's own typing knows
    // ASCII only.
    Exterieur().Scripts.push_back([doc](QDialog& dlg) {
        auto* nom = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nom, nullptr);
        nom->setFocus();
        nom->clear();
        for (const QChar car : doc)
            QTest::sendKeyEvent(QTest::Click, nom, Qt::Key(car.toUpper().unicode()), QString(car), Qt::NoModifier);
        while (QWidget* liste = QApplication::activePopupWidget())
            liste->hide();
        QTest::keyClick(nom, Qt::Key_Return);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
    TChild* c = Editeur();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Sch->FileName, doc);
    for (const char* item : {"M460", "M450", "dxBB455"}) {
        SCOPED_TRACE(item);
        Exterieur().Vider();
        ASSERT_TRUE(CliquerMenu(QString::fromLatin1(item)));
        EXPECT_TRUE(Exterieur().Textes().isEmpty()) << Exterieur().Textes().join(u'|').toStdString();
        const QString page = PageJournal();
        EXPECT_FALSE(page.contains(QStringLiteral("Avertissement n°"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Processus terminé avec succès"))) << page.toStdString();
    }
    for (const QString& f : FichiersNetlist(*c))
        EXPECT_TRUE(Octets(f).contains(QUrl::fromLocalFile(f).toEncoded())) << f.toStdString();
    EXPECT_TRUE(Octets(NomFichierCIR(*c->Sch)).startsWith("* Dravolin - %D1%84%D0%B8%D0%BB%D1%8C%D1%82%D1%80\r\n"))
        << Octets(NomFichierCIR(*c->Sch)).constData();
    HTMLJournal->hide();
}

/// The layout and simulation programs as executables of their own folder, so
/// that a command which went on would start them.
class ProgrammesFamille
{
public:
    ProgrammesFamille()
        : FDossier(NouveauDossier(QStringLiteral("programmes")) + u'/'),
          FRepExe(OptionDossier.RepExe, FDossier),
          FOstrune(OptionDossier.DV_Ostrune, FDossier)
    {
        for (const QString& nom : {QStringLiteral("melkaris"), QStringLiteral("ostrune")}) {
            const QString p = FDossier + nom;
            EXPECT_TRUE(EcrireOctets(p, "#!/bin/sh\n"));
            QFile(p).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

private:
    QString FDossier;
    TGardeValeur<QString> FRepExe;
    TGardeValeur<QString> FOstrune;
};

TEST_F(ProgrammeTest, UneNetlistSansLiaisonNEstJamaisUnSucces)
{
    // Symbols and no wire: each netlist and transfer item of the menu counts
    // "Aucune liaison" as a fatal error of its own, which its summary shows;
    // no file, nothing started (the text editor on the netlist, the
    // simulator, the layout program), no box about a file not found.
    const ProgrammesFamille programmes;
    Options.Cir.OuvrirEditeur = true;
    TChild* c = OuvrirSansFil(QStringLiteral("sansfil"));
    ASSERT_NE(c, nullptr);
    for (const char* item : ItemsNetlist) {
        SCOPED_TRACE(item);
        Exterieur().Vider();
        c->FichierSale();  // as after an edit: the rule check runs first
        ASSERT_TRUE(CliquerMenu(QString::fromLatin1(item)));

        for (const QString& f : FichiersNetlist(*c))
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_TRUE(Exterieur().Demarrages.isEmpty()) << Exterieur().Demarrages.join(u'|').toStdString();
        EXPECT_TRUE(Exterieur().Urls.empty());
        const QString boites = Exterieur().Textes().join(u'|');
        EXPECT_FALSE(boites.contains(QStringLiteral("introuvable"))) << boites.toStdString();

        // The page ends on the netlist's own summary, after the rule check's.
        const QString page = PageJournal();
        const qsizetype liaison = page.indexOf(QStringLiteral("Aucune liaison dans ce schéma"));
        const qsizetype bilan = page.lastIndexOf(QStringLiteral("Bilan des erreurs & avertissements"));
        EXPECT_GE(liaison, 0) << page.toStdString();
        EXPECT_GT(bilan, liaison) << page.toStdString();
        const QString fin = liaison >= 0 && bilan > liaison ? page.mid(bilan) : QString();
        EXPECT_TRUE(fin.contains(QStringLiteral("Nombre d'erreurs fatales: 1"))) << fin.toStdString();
        EXPECT_TRUE(fin.contains(QStringLiteral("L'opération en cours est inachevée, ou non réalisée.")))
            << fin.toStdString();
        EXPECT_FALSE(fin.contains(QStringLiteral("SUCCES"))) << fin.toStdString();
    }
    HTMLJournal->hide();
}

TEST_F(ProgrammeTest, UneNetlistQuiNePeutEtreEcriteLeDitAuJournal)
{
    // The document's folder and the netlist folder cannot be written (the
    // document is read-only too): each netlist and transfer item heads its
    // report, counts the write as a fatal error naming the file with the
    // system's reason, sums up « PRESENCE D'ERREURS FATALES », and the page
    // file the journal shows holds that report. Nothing is started.
    const ProgrammesFamille programmes;
    Options.Cir.OuvrirEditeur = true;
    TChild* c = OuvrirDiviseur(QStringLiteral("ecriture"));
    ASSERT_NE(c, nullptr);
    // Checked once: each page then begins with the item's own header.
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M420")));
    ASSERT_TRUE(c->Sch->ParamT.VerifOK);

    const QString dossierDoc = QFileInfo(c->Sch->FileName).absolutePath();
    const QString net = NouveauDossier(QStringLiteral("ecriture-netlist")) + u'/';
    TGardeValeur<QString> repNet(OptionDossier.MK_RepNet, net);
    const auto lectureSeule = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    const auto ouvert = lectureSeule | QFile::WriteOwner;
    ASSERT_TRUE(QFile(c->Sch->FileName).setPermissions(QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile(dossierDoc).setPermissions(lectureSeule));
    ASSERT_TRUE(QFile(net).setPermissions(lectureSeule));
    const auto remettre = qScopeGuard([&] {
        QFile(dossierDoc).setPermissions(ouvert);
        QFile(net).setPermissions(ouvert);
        QFile(c->Sch->FileName).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    });

    const QString calay = NomFichierCalayNet(*c->Sch);
    struct TCas
    {
        const char* Item;
        QString Titre;
        /// The file whose write fails first.
        QString Fichier;
    };
    const TCas cas[] = {
        {"M450", QStringLiteral("Création d' un fichier TRA ( Transfert vers Melkaris )"), NomFichierTRA(*c->Sch)},
        {"M440", QStringLiteral("Transfert vers Melkaris"), NomFichierTRA(*c->Sch)},
        {"dxBB455", QStringLiteral("Création d'une netlist au format Calay"), NomFichierCalayCmp(calay)},
        {"M460", QStringLiteral("Création d'un fichier CIR"), NomFichierCIR(*c->Sch)},
        {"M470", QStringLiteral("Création d'un fichier CIR et lancement de Ostrnue"), NomFichierCIR(*c->Sch)},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Item);
        Exterieur().Vider();
        ASSERT_TRUE(EcrireOctets(Journal.FichierPage(), "ancien\r\n"));
        {
            // Root too is refused: the folders' permissions hold for it.
            const TSansPasseDroits sansPasseDroits;
            ASSERT_TRUE(sansPasseDroits.Actif());
            ASSERT_TRUE(CliquerMenu(QString::fromLatin1(k.Item)));
        }

        for (const QString& f : FichiersNetlist(*c))
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_TRUE(Exterieur().Demarrages.isEmpty()) << Exterieur().Demarrages.join(u'|').toStdString();
        EXPECT_TRUE(Exterieur().Urls.empty());
        // The failure is the journal's to tell, not an error box's.
        const QString boites = Exterieur().Textes().join(u'|');
        EXPECT_FALSE(boites.contains(k.Fichier)) << boites.toStdString();

        const QString page = PageJournal();
        const qsizetype entete = page.indexOf(QStringLiteral("Dravolin: ") + k.Titre);
        const qsizetype fichier = page.indexOf(k.Fichier);
        const qsizetype raison = page.indexOf(QStringLiteral("Accès refusé"));
        const qsizetype bilan = page.lastIndexOf(QStringLiteral("Bilan des erreurs & avertissements"));
        EXPECT_EQ(entete, page.indexOf(QStringLiteral("Dravolin: "))) << page.toStdString();
        EXPECT_GE(entete, 0) << page.toStdString();
        EXPECT_GT(fichier, entete) << page.toStdString();
        EXPECT_GT(raison, fichier) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Impossible d'écrire ce fichier."))) << page.toStdString();
        EXPECT_GT(bilan, raison) << page.toStdString();
        const QString fin = bilan >= 0 ? page.mid(bilan) : QString();
        EXPECT_TRUE(fin.contains(QStringLiteral("Nombre d'erreurs fatales: 1"))) << fin.toStdString();
        EXPECT_TRUE(fin.contains(QStringLiteral("PRESENCE D'ERREURS FATALES"))) << fin.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("SUCCES"))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("Processus terminé avec succès"))) << page.toStdString();

        // The page file holds the page shown.
        EXPECT_EQ(Octets(Journal.FichierPage()),
                  (Journal.HTML.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        EXPECT_TRUE(Journal.HTML.join(u'\n').contains(k.Fichier));
    }
    HTMLJournal->hide();
}

TEST_F(ProgrammeTest, UneNetlistSansSauvegardeLeDitAuJournal)
{
    // Another program wrote the document's file; "Non" to replacing it:
    // every netlist and transfer item says in one line of its report that
    // the document was not saved and no netlist was written, and writes or
    // starts nothing.
    const ProgrammesFamille programmes;
    Options.Cir.OuvrirEditeur = true;
    TChild* c = OuvrirDiviseur(QStringLiteral("nonsauve"));
    ASSERT_NE(c, nullptr);
    const QString doc = c->Sch->FileName;
    ASSERT_TRUE(EcrireOctets(doc, "ecrit ailleurs\r\n"));
    for (const QString& f : FichiersNetlist(*c))
        QFile::remove(f);
    const QString question = QStringLiteral("Le fichier ") + doc
                             + QStringLiteral(" a été modifié par un autre programme depuis son ouverture. "
                                              "Le remplacer ?");
    const QString ligne = QStringLiteral("Le document n'est pas sauvegardé: la netlist n'est donc pas créée.");
    for (const char* item : ItemsNetlist) {
        SCOPED_TRACE(item);
        Exterieur().Vider();
        Exterieur().Reponses = {mrNo};
        ASSERT_TRUE(CliquerMenu(QString::fromLatin1(item)));
        EXPECT_EQ(Exterieur().Textes(), QStringList{question});
        for (const QString& f : FichiersNetlist(*c))
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_TRUE(Exterieur().Demarrages.isEmpty()) << Exterieur().Demarrages.join(u'|').toStdString();
        const QString page = PageJournal();
        EXPECT_EQ(page.count(ligne), 1) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("SUCCES"))) << page.toStdString();
    }
    EXPECT_EQ(Octets(doc), "ecrit ailleurs\r\n");
    HTMLJournal->hide();
}

TEST_F(ProgrammeTest, DesLabelsSansLiaisonNeChangentRien)
{
    // "Numéroter le schéma" on sheets without a wire: the warning, and the
    // document is left as it was: not marked modified, no undo step.
    TChild* c = OuvrirSansFil(QStringLiteral("labelssansfil"));
    ASSERT_NE(c, nullptr);
    ASSERT_FALSE(c->Dirty);
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto* ok = d.findChild<QAbstractButton*>(QStringLiteral("BtnOK"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("dxBB345")));
    EXPECT_EQ(Exterieur().Textes(), QStringList{QStringLiteral("Aucune liaison dans ce schéma")});
    EXPECT_EQ(c->Sch->ListLa.Count(), 0);
    EXPECT_FALSE(c->Dirty);
    EXPECT_FALSE(c->GetAnnuler().Valide()) << c->GetAnnuler().Legende().toStdString();
}

TEST_F(ProgrammeTest, LEnTeteDUnRapportRedemarreLeChronometreDAttente)
{
    ASSERT_NE(Wait, nullptr);
    TChild* c = OuvrirDiviseur(QStringLiteral("chronometre"));
    ASSERT_NE(c, nullptr);
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0)));

    // The rule check heads its report: the wait window counts from there.
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M420")));
    EXPECT_EQ(Wait->TimeDebut, horloge.Quand);
    horloge.Quand = horloge.Quand.addSecs(3723);
    Wait->Tic();
    EXPECT_EQ(Wait->Label2->text(), QStringLiteral("01h02mn03s"));

    // The journal's elapsed time is the wait window's, which counts from its
    // Init.
    Wait->Init();
    horloge.Quand = horloge.Quand.addSecs(7);
    Journal.StopTime();
    EXPECT_EQ(Journal.HTML.value(Journal.HTML.size() - 2),
              QStringLiteral("<p style=\"color:#000000\">Dur&eacute;e du calcul: 00h00mn07s</p>"));
    HTMLJournal->hide();
}

}  // namespace
