// The tests serve build/web/ with the page's own server, on a free port of 127.0.0.1.
'use strict';
module.exports = require('../../../scripts/serve-web.js');
