// serve.js: made to test check_test_paths.cmake, never run. Each line
// marked "fault" aims a link, a swap or a comparison at a file of the
// system, and must be named; every other line must not be.
throw new Error('a fixture of the test paths check, never to be run');
fs.symlinkSync('/etc/passwd', path.join(dir, 'QBX.SAV'));  // fault
const before = fs.readFileSync('/etc/passwd');  // fault
// Fine: requests the server must refuse, which reach no file of the system.
for (const pathname of ['/%2e%2e/%2e%2e/etc/passwd', '/..%2f..%2fetc/passwd']) {
  const missing = await get(pathname);
  assert.strictEqual(missing.status, 404, pathname);
}
const browser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
