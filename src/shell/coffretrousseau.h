#pragma once

// The desktop's keyring (Secret Service or KWallet, through QtKeychain) as the
// program's secret store (foundation/coffresecrets.h). Never the library's
// plain-text fallback: without a keyring, secrets are not kept.

/// Installs the keyring as the secret store.
void InstallerCoffreTrousseau();
