/*
 * Builds the fixture document and drives the scenario in which both backup paths are symbolic
 * links owned by another account. The scenario fixes the clock and the date format so the daily
 * copy's name is known in advance, plants the links, then works through the real menus and keys
 * and reads the boxes the program reports through Exterieur().
 */
#include "liensetrangers.h"

#include "programme.h"

#include "foundation/dossiers.h"
#include "foundation/option.h"
#include "model/folio.h"
#include "schematic/exportessai.h"
#include "support/gardevaleur.h"
#include "support/horlogefixe.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <unistd.h>

namespace e2e {

void EcrireDocumentUneFeuille(const QString& AChemin)
{
    exportessai::TDoc d;
    exportessai::Diviseur(d);
    d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
    d.S.FileName = AChemin;
    d.S.EcrireFichier();
}

void SauverAvecCopiesLieesParUnAutre(const QString& ADoc, const QString& AVise, uid_t AAutre,
                                     const std::function<bool(const QString& ALien)>& ADonner)
{
    // The fixed clock and the dd/mm/yyyy format make the daily copy's name end in 05-03-2024,
    // matching jour below.
    THorlogeFixe horloge(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    const TGardeValeur<QString> format(OptionDossier.FormatDate, QStringLiteral("dd/mm/yyyy"));
    Options.Bak.Plusieurs = false;
    Options.Bak.CopieJour = true;
    Options.Bak.AutreDossier = false;
    // chopped(4) drops ".dv5", so "plan.dv5" gives the numbered copy "plan-0-dv5.bak".
    const QString base = ADoc.chopped(4);
    const QString copie = base + QStringLiteral("-0-dv5.bak");
    const QString jour = base + QStringLiteral(" - Sauvegarde 05-03-2024.dv5");
    // The target's bytes are kept to prove at the end that nothing was written through either
    // link; an empty read would make that proof hollow.
    const QByteArray vise = Octets(AVise);
    ASSERT_FALSE(vise.isEmpty());
    for (const QString& lien : {copie, jour}) {
        ASSERT_EQ(::symlink(QFile::encodeName(AVise).constData(), QFile::encodeName(lien).constData()), 0);
        ASSERT_TRUE(ADonner(lien));
    }
    const auto refus = [AAutre](const QString& ACopie) {
        return QStringLiteral("Fichier \"%1\" :\rImpossible d'écrire ce fichier.\rLe lien symbolique %1 appartient à "
                              "un autre compte (%2): ce fichier n'est pas écrit à travers lui")
            .arg(ACopie)
            .arg(AAutre);
    };

    const QPointer<TChild> c = OuvrirParLeMenu(ADoc);
    ASSERT_NE(c, nullptr);
    const QByteArray avant = Octets(ADoc);
    ASSERT_TRUE(AjouterFeuilleParLeMenu());
    ASSERT_EQ(c->Sch->ListFo.Count(), 2);
    // Cleared so only this save's boxes remain: the numbered copy is refused at Ctrl+S, the daily
    // copy only when the window closes.
    Exterieur().Messages.clear();
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(c->Dirty);
    EXPECT_NE(Octets(ADoc), avant);
    EXPECT_EQ(Exterieur().Textes(), QStringList{refus(copie)});
    EXPECT_TRUE(Octets(AVise) == vise) << "it holds now: " << Octets(AVise).left(40).toStdString();

    Exterieur().Messages.clear();
    FermerTout();
    ASSERT_TRUE(Attendre([&] { return c.isNull(); }));
    EXPECT_EQ(Exterieur().Textes(), QStringList{refus(jour)});
    EXPECT_TRUE(Octets(AVise) == vise) << "it holds now: " << Octets(AVise).left(40).toStdString();
    // The links are neither removed nor replaced by regular files.
    for (const QString& lien : {copie, jour})
        EXPECT_EQ(QFileInfo(lien).symLinkTarget(), AVise) << lien.toStdString();
}

}  // namespace e2e
