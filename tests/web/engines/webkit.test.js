// webkit.test.js: the page's main paths in WebKitGTK's MiniBrowser (WebKitWebDriver).
'use strict';
require('./main_paths.js')('webkit');
