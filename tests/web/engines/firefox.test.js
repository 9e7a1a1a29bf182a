// firefox.test.js: the page's main paths in Firefox ESR (puppeteer-core, WebDriver BiDi).
'use strict';
require('./main_paths.js')('firefox');
