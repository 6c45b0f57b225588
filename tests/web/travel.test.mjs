// A trip in the browser: the destination's row, the success pop-up headed by the place, the
// trip view with its plane clear of the title, closed by its button or by the end of its
// flight, and the postcard that is still in the gallery after a reload.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, Entry, GameSuite, Money, Obj, OpenTab, Popup, Screenshot, Text, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const DESTINATION = 'Eiffel Tower';
const trip = Entry('career/catalogue/vacations.json', DESTINATION);

// A saved life that knows a tenth of the destination's language and can pay for two trips.
function SavedTraveller(page) {
  const saved = {
    playerName: 's:Ada', nationality: 's:Albania', selectedAvatar: 'i:3', isRated: 's:YES',
    [`learn_${trip._wantedLanguage}`]: 'i:10', money: `f:${2 * trip._price + 1}`,
  };
  return page.addInitScript((entries) => {
    if (localStorage.getItem('lifelong:playerName') !== null) return;
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(`lifelong:${key}`, value);
  }, saved);
}

async function Postcards(page) {
  return Obj(page, 'PostCardsParent').evaluate((gallery) => [...gallery.children].map((card) => ({
    name: card.querySelector('[data-name="PostCardName"]')?.textContent.replaceAll('\u00AD', '').trim(),
    place: card.querySelector('[data-name="PostCardLocation"]')?.textContent.replaceAll('\u00AD', '').trim(),
    picture: card.querySelector('[data-name="PostCardImage"]')?.textContent.replaceAll('\u00AD', '').trim(),
    background: getComputedStyle(card).backgroundColor,
  })));
}

async function TakeTrip(page) {
  const money = await Money(page);
  await Obj(page, 'VacationList', DESTINATION, 'VacationButton').tap();
  const popup = await Popup(page);
  assert.equal(popup.header, trip._location.toUpperCase(), 'the pop-up is not headed by the place');
  assert.equal(await Money(page), money - trip._price, 'the trip did not cost its price');
  await ClosePopup(page);
  const view = Obj(page, 'VacationView');
  await view.waitFor({ state: 'visible' });
  assert.equal(await view.getAttribute('role'), 'dialog');
  assert.match(await Text(page, 'VacationView', 'VacationCompletedText'), new RegExp(`^${trip._location.toUpperCase()} `));
  return view;
}

// Where, over its flight, the plane's picture covers the trip's title.
function PlaneOverTitle(view) {
  return view.evaluate((e) => {
    const plane = e.querySelector('[data-name="VacationPlane"]');
    const title = e.querySelector('[data-name="VacationTitle"]').getBoundingClientRect();
    const flight = plane.getAnimations().find((a) => a.animationName === 'fly');
    if (!flight) return ['the plane does not fly'];
    const over = [];
    for (let ms = 0; ms <= 5000; ms += 100) {
      flight.pause();
      flight.currentTime = ms;
      const box = plane.getBoundingClientRect();
      if (box.bottom > title.top && box.top < title.bottom && box.right > title.left && box.left < title.right) {
        over.push(`${ms} ms: the plane reaches ${Math.round(box.bottom)}, the title starts at ${Math.round(title.top)}`);
      }
    }
    return over;
  });
}

describe('a trip', () => {
  test('the plane keeps clear of the trip\'s title all through its flight', async () => {
    for (const viewport of [{ width: 390, height: 844 }, { width: 320, height: 568 }]) {
      const page = await game.Open({ beforeLoad: SavedTraveller, viewport });
      await WaitForMainScreen(page);
      await OpenTab(page, 'FunTab');
      const view = await TakeTrip(page);
      assert.deepEqual(await PlaneOverTitle(view), [], `at ${viewport.width}×${viewport.height}`);
      AssertNoTrouble(page);
    }
  });

  test('costs its price, shows the trip view and leaves a postcard that a reload keeps', async () => {
    const page = await game.Open({ beforeLoad: SavedTraveller });
    await WaitForMainScreen(page);
    await OpenTab(page, 'FunTab');
    assert.equal(Amount(await Text(page, 'VacationList', DESTINATION, 'VacationPrice')), trip._price);
    assert.deepEqual(await Postcards(page), []);

    const view = await TakeTrip(page);
    await Screenshot(page, 'trip');
    await Obj(page, 'VacationView', 'VacationClose').tap();
    await view.waitFor({ state: 'hidden' });
    const cards = await Postcards(page);
    assert.equal(cards.length, 1);
    assert.deepEqual({ ...cards[0], background: undefined },
      { name: DESTINATION, place: trip._location, picture: trip._sprite, background: undefined });
    assert.notEqual(cards[0].background, 'rgba(0, 0, 0, 0)', 'the postcard has no colour');

    await page.reload();
    await WaitForMainScreen(page);
    await OpenTab(page, 'FunTab');
    assert.deepEqual((await Postcards(page)).map((card) => card.name), [DESTINATION]);
    await Obj(page, 'PostCardsParent').scrollIntoViewIfNeeded();
    await Screenshot(page, 'postcards');

    // The second time the view is left to close itself at the end of the flight.
    await TakeTrip(page);
    await Obj(page, 'VacationView').waitFor({ state: 'hidden', timeout: 9000 });
    assert.equal((await Postcards(page)).length, 2, 'a second trip gave no second postcard');
    AssertNoTrouble(page);
  });
});
