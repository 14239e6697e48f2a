// A change of the whole document that fails puts the document back and says
// why, in French.

#include "dialogs/editeurschema.h"

#include "foundation/erreurs.h"

#include "dialogs/editeuressai.h"
#include "schematic/schemaessai.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ModifierSousSauvegarde, UneModificationQuiEchoueRemetLeSchemaEtDitPourquoiEnFrancais)
{
    TEtatProgramme etat;
    TEnregistreurMessages messages;
    TSchema s;
    essai::AjouterFolio(s, QStringLiteral("Une"));
    TEditeurEssai editeur(s);
    const struct
    {
        std::function<void()> Echec;
        QString Raison;
    } cas[] = {
        {[] { throw EDravolin(QStringLiteral("Trop de feuilles")); }, QStringLiteral("Trop de feuilles")},
        // The standard library's own text is English: never in the box.
        {[] { throw std::out_of_range("vector::_M_range_check: __n (which is 2) >= this->size() (which is 1)"); },
         QStringLiteral("Erreur inattendue")},
    };
    for (const auto& c : cas) {
        messages.Messages.clear();
        EXPECT_FALSE(ModifierSousSauvegarde(&editeur, QStringLiteral("Tourner"), [&] {
            essai::AjouterFolio(s, QStringLiteral("Deux"));
            c.Echec();
        }));
        EXPECT_EQ(s.ListFo.Count(), 1);
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Texte,
                  QStringLiteral("Tourner: l'opération n'a pu aboutir.\r\r") + c.Raison
                      + QStringLiteral("\r\rLe schéma a été remis dans son état d'avant l'opération."));
    }
    EXPECT_EQ(editeur.Restaurations, 2);
}
