// ESLint for the page and its tests: the recommended rules and a few more.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['**/node_modules/**', 'sw.js.in'] },
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 2022, sourceType: 'module' },
    rules: {
      'no-shadow': 'error',
      'prefer-const': 'error',
      eqeqeq: 'error',
    },
  },
  { files: ['page/**/*.js'], languageOptions: { globals: globals.browser } },
  { files: ['sw.js'], languageOptions: { globals: globals.serviceworker } },
  // The tests run in Node and hand functions to the page, which run there;
  // the build's scripts run in Node.
  { files: ['test/**/*.mjs', 'icons/**/*.mjs', 'eslint.config.js'], languageOptions: { globals: { ...globals.node, ...globals.browser } } },
  { files: ['*.mjs'], languageOptions: { globals: globals.node } },
];
