// Pets in the browser: the pets section behind the family tab's bar, the pets list with health
// bars, a pet waiting for a home with its adopt button and resting care buttons, the vet at 29
// healing to 49 for its price and refusing at 30, adoption by a watched video, the loss of a pet adopted at start-up 10 s
// after the pets load, and rehoming, which deletes the saved health. Waits run on Playwright's clock.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, ContentJson, Eventually, GameSuite, MessageText, Money, Obj, OpenTab,
  PauseClock, Popup, RewardedBreakTiming, SavedLife, Screenshot, Stored, Text, WaitForMainScreen,
} from './support.mjs';

const game = GameSuite();
const PETS = ContentJson('family/catalogue/pets.json').entries;
const [ADOPTED, WAITING] = PETS;
const CARE = ['BathPetButton', 'PlayWithPetButton', 'FeedPetButton', 'VetButton', 'RehomePetButton'];

const HealthOf = (page, name) => Obj(page, 'PetsParent', name, 'PetSlider').getAttribute('aria-valuenow');
const ShownHealth = (page) => Obj(page, 'PetInfo', 'SelectedPetSlider').getAttribute('aria-valuenow');

async function OpenPets(page) {
  await OpenTab(page, 'FamilyTab');
  await Obj(page, 'FamilySectionBar', 'PetsSectionButton').tap();
  await Obj(page, 'PetsSection').waitFor({ state: 'visible' });
  assert.equal(await Obj(page, 'PeopleSection').isVisible(), false, 'the people stay shown beside the pets');
}

async function SelectPet(page, name) {
  if (await Obj(page, 'PetInfo').isVisible()) await Obj(page, 'PetInfo', 'PetBackButton').tap();
  await Obj(page, 'PetsParent', name).tap();
  await Obj(page, 'PetInfo').waitFor({ state: 'visible' });
  assert.equal(await Text(page, 'PetInfo', 'SelectedPetText'), name);
  assert.equal(await Text(page, 'PetInfo', 'SelectedPetImage'), (PETS.find((p) => p._name === name))._sprite);
}

describe('pets', () => {
  test('the list, a pet waiting for a home, and the vet at 29 and at 30', async () => {
    const page = await game.Open({
      beforeLoad: SavedLife({ isRated: 's:YES', [`${ADOPTED._name}_slider`]: 'f:29', money: 'f:150' }),
    });
    await WaitForMainScreen(page);
    await OpenPets(page);
    for (const pet of PETS) {
      await Obj(page, 'PetsParent', pet._name).waitFor({ state: 'visible' });
      assert.equal(await Text(page, 'PetsParent', pet._name, 'PetName'), pet._name);
      if (pet === ADOPTED) continue;
      const health = Number(await HealthOf(page, pet._name));
      assert.ok(Number.isInteger(health) && health >= 1 && health <= 89, `${pet._name} starts at ${health}`);
    }
    assert.equal(await HealthOf(page, ADOPTED._name), '29');
    await Screenshot(page, 'pets');

    await SelectPet(page, WAITING._name);
    await Obj(page, 'PetInfo', 'PetAdoptAd').waitFor({ state: 'visible' });
    for (const button of CARE) assert.equal(await Obj(page, 'PetInfo', button).isDisabled(), true, `${button} works before adoption`);

    await SelectPet(page, ADOPTED._name);
    assert.equal(await Obj(page, 'PetInfo', 'PetAdoptAd').isVisible(), false);
    assert.equal(await ShownHealth(page), '29');
    assert.equal(Amount(await Text(page, 'PetInfo', 'VetPrice')), 100);
    await Obj(page, 'PetInfo', 'VetButton').tap();
    const healed = await Popup(page);
    assert.deepEqual([healed.header, healed.message], [MessageText('Great_LN'), MessageText('PetHealed_LN')]);
    await ClosePopup(page);
    assert.equal(await ShownHealth(page), '49');
    assert.equal(await Money(page), 50);
    assert.equal(await Stored(page, `${ADOPTED._name}_slider`), 'f:49');

    await Screenshot(page, 'pet-view');
    // The list is hidden behind the pet's card: it shows the new health once it is back.
    await Obj(page, 'PetInfo', 'PetBackButton').tap();
    assert.equal(await HealthOf(page, ADOPTED._name), '49');
    await SelectPet(page, ADOPTED._name);
    await Obj(page, 'PetInfo', 'BathPetButton').tap();
    assert.equal((await Popup(page)).header, ADOPTED._name.toUpperCase());
    await ClosePopup(page);
    await Obj(page, 'PetInfo', 'VetButton').tap();  // 54: no visit needed, nothing paid
    assert.equal((await Popup(page)).message, MessageText('PetMaxHealth_LN'));
    await ClosePopup(page);
    assert.equal(await Money(page), 50);
    AssertNoTrouble(page);
  });

  test('a pet adopted at start-up loses health 10 s after the pets load; rehoming forgets it', async () => {
    const page = await game.Open({
      beforeLoad: SavedLife({ isRated: 's:YES', [`${ADOPTED._name}_slider`]: 'f:80' }, (p) => p.clock.install()),
    });
    await WaitForMainScreen(page);
    await OpenPets(page);
    assert.equal(await HealthOf(page, ADOPTED._name), '80');
    await page.clock.runFor(11000);
    await Eventually(async () => Number(await HealthOf(page, ADOPTED._name)) < 80,
      async () => `the health reads ${await HealthOf(page, ADOPTED._name)} after 10 s`);
    const after = Number(await HealthOf(page, ADOPTED._name));
    assert.ok(after >= 71, `one loss took ${80 - after}`);
    assert.equal(await Stored(page, `${ADOPTED._name}_slider`), `f:${after}`);

    await SelectPet(page, ADOPTED._name);
    await Obj(page, 'PetInfo', 'RehomePetButton').tap();
    await Obj(page, 'PetInfo', 'PetAdoptAd').waitFor({ state: 'visible' });
    for (const button of CARE) assert.equal(await Obj(page, 'PetInfo', button).isDisabled(), true);
    assert.equal(await Stored(page, `${ADOPTED._name}_slider`), null);
    await page.reload();
    await WaitForMainScreen(page);
    await OpenPets(page);
    await SelectPet(page, ADOPTED._name);
    await Obj(page, 'PetInfo', 'PetAdoptAd').waitFor({ state: 'visible' });
    assert.equal(await Stored(page, `${ADOPTED._name}_slider`), null);
    AssertNoTrouble(page);
  });

  test('a watched video adopts the pet shown, which loses health from the next start on', async () => {
    const { length } = RewardedBreakTiming();
    const page = await game.Open({ beforeLoad: SavedLife({ isRated: 's:YES' }, (p) => p.clock.install()) });
    await WaitForMainScreen(page);
    await PauseClock(page);
    await OpenPets(page);
    await SelectPet(page, WAITING._name);
    const health = await ShownHealth(page);
    await Obj(page, 'PetInfo', 'PetAdoptAd').tap();
    await Obj(page, 'RewardedBreak').waitFor({ state: 'visible' });
    assert.equal(await Stored(page, `${WAITING._name}_slider`), null, 'adopted before the video ended');
    await page.clock.runFor(length * 1000);
    await Obj(page, 'RewardedBreak').waitFor({ state: 'hidden' });
    await Obj(page, 'PetInfo', 'PetAdoptAd').waitFor({ state: 'hidden' });
    for (const button of CARE) assert.equal(await Obj(page, 'PetInfo', button).isDisabled(), false, `${button} rests after adoption`);
    assert.equal(await Stored(page, `${WAITING._name}_slider`), `f:${health}`);
    await page.clock.runFor(21000);
    assert.equal(await ShownHealth(page), health, 'a pet adopted during play lost health before the next start');

    await page.clock.resume();
    await page.reload();
    await WaitForMainScreen(page);
    await OpenPets(page);
    assert.equal(await HealthOf(page, WAITING._name), health, 'the adopted pet came back with another health');
    await page.clock.runFor(11000);
    await Eventually(async () => Number(await HealthOf(page, WAITING._name)) < Number(health),
      async () => `the health reads ${await HealthOf(page, WAITING._name)} 10 s into the next start`);
    AssertNoTrouble(page);
  });
});
