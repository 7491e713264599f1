// The browser's picture picker for the game (src/platform/backend/WebPicturePicker), compiled
// into turnery.js. Module.turneryOpenPicturePicker(folder) opens an <input type="file"> for
// PNG and JPEG pictures; a picked file is copied into `folder` of the in-memory file system
// as "picked" with its extension (.png, .jpg; "jpeg" becomes "jpg"), so that no name of the
// player's reaches the file system, and Module.turneryPicked tells the game what came
// ({kind: 1} a PNG, 2 a JPEG, 3 another name, -1 a file that could not be read, -2 the picker
// closed without a pick, where the browser tells).
Module.turneryOpenPicturePicker = function (folder) {
  var input = document.getElementById('turnery-picture-picker');
  if (!input) {
    input = document.createElement('input');
    input.type = 'file';
    input.id = 'turnery-picture-picker';
    input.accept = 'image/png,image/jpeg,.png,.jpg,.jpeg';
    input.style.display = 'none';
    document.body.appendChild(input);
    input.addEventListener('cancel', function () {
      Module.turneryPicked = { kind: -2 };
    });
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.value = '';
      if (!file) return;
      var m = /\.(png|jpe?g)$/i.exec(file.name);
      var extension = m ? m[0].toLowerCase().replace('jpeg', 'jpg') : '';
      file.arrayBuffer().then(function (buffer) {
        try { FS.mkdir(folder); } catch (e) { /* there already */ }
        FS.writeFile(folder + '/picked' + extension, new Uint8Array(buffer));
        Module.turneryPicked = { kind: extension === '.png' ? 1 : extension === '.jpg' ? 2 : 3 };
      }).catch(function (error) {
        var message = 'The picture "' + file.name + '" could not be read: ' +
                      String(error && error.message || error);
        console.error(message);
        Module.turneryPicked = { kind: -1, message: message };
      });
    });
  }
  input.click();
};
