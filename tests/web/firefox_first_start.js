// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences of every Firefox profile the tests make (tests/web/firefox.mjs
// and tests/web/screen_reader.sh copy them into the profile's user.js): Firefox
// asks nothing on its first start, and loads no new tab unasked.
/* global user_pref */
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.newtab.preload", false);
