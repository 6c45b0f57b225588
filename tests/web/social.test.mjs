// Social media in the browser: a post brings followers and money, shown in the message and on
// the account's counters, the upload button rests after it, a post past 5000 followers unlocks
// "influencer", and a follower pack is bought with gems.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  Amount, AssertNoTrouble, ClosePopup, ContentJson, CreatePlayer, GameSuite, MessageText, Money, Obj, OpenProfile,
  OpenTab, Popup, Screenshot, Text, UiText,
} from './support.mjs';

const game = GameSuite();
const PACK = ContentJson('business/catalogue/followerpacks.json').entries[0];

// A saved account (and gems) the game finds at its first start.
function SavedAccount(page, { followers = 0, gems = null } = {}) {
  return page.addInitScript(({ followers, gems }) => {
    if (localStorage.getItem('lifelong:socialMedia_followers') !== null) return;
    localStorage.setItem('lifelong:socialMedia_followers', `i:${followers}`);
    if (gems !== null) localStorage.setItem('lifelong:gem', `i:${gems}`);
  }, { followers, gems });
}

async function OpenSocial(page) {
  await OpenTab(page, 'BusinessTab');
  await Obj(page, 'SectionBar', 'SocialSectionButton').tap();
  await Obj(page, 'SocialSection').waitFor({ state: 'visible' });
}

async function Counters(page) {
  return {
    followers: Amount(await Text(page, 'SocialAccount', 'FollowersCount')),
    posts: Amount(await Text(page, 'SocialAccount', 'PostCount')),
    income: Amount(await Text(page, 'SocialAccount', 'IncomeCount')),
  };
}

describe('social media', () => {
  test('a post brings followers and money; past 5000 followers it unlocks "influencer"', async () => {
    const page = await game.Open({ beforeLoad: (p) => SavedAccount(p, { followers: 4990 }) });
    await CreatePlayer(page);
    await OpenSocial(page);
    assert.deepEqual(await Counters(page), { followers: 4990, posts: 0, income: 0 });
    assert.equal(await Text(page, 'SocialAccount', 'FollowersCount'), '4,990');
    const money = await Money(page);

    const upload = Obj(page, 'SocialSection', 'UploadPostButton');
    await upload.tap();
    const shown = await Popup(page);
    assert.equal(shown.header, MessageText('Congratulations_LN'));
    const said = shown.message.match(/^(.*?)\s*(\d+) followers \+ (.+)$/s);
    assert.ok(said, `the post's message reads "${shown.message}"`);
    assert.equal(said[1], MessageText('YouWin_LN'));
    const followers = Number(said[2]);
    const earned = Amount(said[3]);
    assert.ok(followers >= 20 && followers < 400, `a post brought ${followers} followers`);
    assert.ok(earned >= 50 && earned < 200, `a post brought ${earned} money`);
    await ClosePopup(page);
    assert.equal(await Money(page), money + earned, 'the money of the post was not paid');
    assert.deepEqual(await Counters(page), { followers: 4990 + followers, posts: 1, income: earned });
    assert.equal(await Text(page, 'SocialAccount', 'FollowersCount'), (4990 + followers).toLocaleString('en-US'));
    assert.equal(await upload.isDisabled(), true, 'the upload button takes a second post at once');
    assert.equal(await Obj(page, 'SocialSection', 'UploadPostAd').isVisible(), true, 'the post by video is not offered');
    await Screenshot(page, 'social');

    await OpenProfile(page);
    await Obj(page, 'ProfilePanel', 'AchievementsButton').tap();
    await page.getByRole('dialog', { name: UiText('achievements') }).waitFor({ state: 'visible' });
    const date = await Text(page, 'AchievementsScreen', 'AchievementList', 'influencer', 'Date');
    assert.notEqual(date, MessageText('Locked_LN'), '"influencer" is still locked at 5000 followers and more');
    AssertNoTrouble(page);
  });

  test('a follower pack is bought with gems and adds its followers', async () => {
    const page = await game.Open({ beforeLoad: (p) => SavedAccount(p, { followers: 10, gems: PACK._price }) });
    await CreatePlayer(page);
    await OpenSocial(page);
    assert.equal(Amount(await Text(page, 'FollowerPackList', PACK._name, 'FollowerAmount')), PACK._amount);
    assert.equal(Amount(await Text(page, 'FollowerPackList', PACK._name, 'FollowerPrice')), PACK._price);
    await Obj(page, 'FollowerPackList', PACK._name, 'FollowerButton').tap();
    const shown = await Popup(page);
    assert.equal(shown.header, MessageText('Congratulations_LN'));
    assert.equal(shown.message, `${MessageText('YouBought_LN')} ${PACK._amount.toLocaleString('en-US')} followers`);
    await ClosePopup(page);
    assert.equal(Amount(await Text(page, 'TopBar', 'GemText')), 0);
    assert.equal((await Counters(page)).followers, 10 + PACK._amount);
    AssertNoTrouble(page);
  });
});
