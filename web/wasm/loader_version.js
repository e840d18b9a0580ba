// SPDX-License-Identifier: MIT
// The site version this loader belongs to; the site's assembly writes it in.
var tolvaneLoaderVersion = '@TOLVANE_SITE_VERSION@';
